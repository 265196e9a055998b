/*
 * Runs the command-line handling on its own, with the help file path passed in and two string
 * streams in place of stdout and stderr. Each row gives the arguments, the exit code expected
 * (none when the wizard should go on, as with no arguments or one picture), and a piece of text
 * each stream must hold. Wrong use gives code 2 and a message on stderr; version and help give
 * code 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/wizard/ProgramOptions.h"

namespace pixmoor {
namespace {

// One run of the options: the arguments after the program name and what it should return and
// print.
struct OptionCase {
    std::vector<std::string> arguments;
    std::optional<int> exitCode;
    // An empty pattern also means the stream must stay empty, which is checked apart from the
    // search, because every string contains "".
    const char* out;  // what stdout holds, in part; "" for nothing at all
    const char* err;  // likewise for stderr
};

TEST(ProgramOptions, VersionHelpAndWrongUse) {
    const OptionCase cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--version"}, 0, "1.0.0.8\n", ""},
        {{"--help"}, 0, "\nHelp file: /opt/pixmoor/pixmoor.hlp\n", ""},
        {{"--frobnicate"}, 2, "", "pixmoor: unknown argument '--frobnicate'\nUsage: pixmoor"},
        // One picture to start with opens the wizard with it.
        {{"picture.jpg"}, std::nullopt, "", ""},
        {{"picture.jpg", "other.jpg"}, 2, "", "pixmoor: unknown argument 'picture.jpg'\n"},
        {{"--version", "--help"}, 2, "", "pixmoor: unexpected argument '--help'\n"},
    };
    // Fresh streams for each row, so one row's output cannot satisfy the next row's search.
    for (const OptionCase& row : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const std::optional<int> code =
            RunProgramOptions(row.arguments, "/opt/pixmoor/pixmoor.hlp", out, err);
        // Only the first argument names the row; "picture.jpg" names two rows, which differ by
        // their exit code.
        SCOPED_TRACE(row.arguments.empty() ? "(none)" : row.arguments.front());
        EXPECT_EQ(code, row.exitCode);
        // Emptiness is checked on its own, because find("") returns 0 and would pass on any
        // output.
        EXPECT_EQ(out.str().empty(), *row.out == '\0');
        EXPECT_NE(out.str().find(row.out), std::string::npos) << out.str();
        EXPECT_EQ(err.str().empty(), *row.err == '\0');
        EXPECT_NE(err.str().find(row.err), std::string::npos) << err.str();
    }
    // With an empty help path, --version still prints the version and nothing more, so the version
    // does not depend on the help file.
    std::ostringstream out;
    std::ostringstream err;
    RunProgramOptions({"--version"}, "", out, err);
    EXPECT_EQ(out.str(), "1.0.0.8\n");
}

}  // namespace
}  // namespace pixmoor
