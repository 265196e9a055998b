/*
 * Decides from the command line whether the wizard starts or the program ends with an exit code.
 * Help and version text go to out; errors, followed by the usage, go to err.
 */
#include "app/wizard/ProgramOptions.h"

#include "app/core/Version.h"

namespace pixmoor {

namespace {

// The exit code for every rejected command line, including two picture names.
constexpr int UsageError = 2;

void PrintUsage(std::ostream& out, const std::string& helpFile) {
    out << "Usage: pixmoor [--help] [--version] [FILE]\n"
           "\n"
           "Pixmoor is a wizard that turns a picture into a small forum avatar.\n"
           "Without options it opens its window, with FILE as the picture to convert when\n"
           "one is given; pixmoor-cli does the same work from a command line.\n"
           "\n"
           "  --help     show this text\n"
           "  --version  print the version\n"
           "\n"
           "In the window, press F1 on any control, or Shift+F1 and then click a control,\n"
           "for help on it; the Help item of the Select Image page's menu opens the help\n"
           "window.\n"
           "\n"
           "Help file: "
        << helpFile << "\n";
}

}  // namespace

std::optional<int> RunProgramOptions(const std::vector<std::string>& arguments,
                                     const std::string& helpFile, std::ostream& out,
                                     std::ostream& err) {
    // With no arguments the wizard starts without a picture.
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string& option = arguments.front();
    // One picture to start with.
    if (arguments.size() == 1 && !option.starts_with("-")) {
        return std::nullopt;
    }
    // The error branches fall through to the usage on err. For example, {"--help", "x"} reports
    // 'x' as unexpected and returns 2, and {"-v"} is reported as unknown.
    if (option != "--version" && option != "--help") {
        err << "pixmoor: unknown argument '" << option << "'\n";
    } else if (arguments.size() > 1) {
        err << "pixmoor: unexpected argument '" << arguments[1] << "'\n";
    } else if (option == "--version") {
        out << ProgramVersion << "\n";
        return 0;
    } else {
        PrintUsage(out, helpFile);
        return 0;
    }
    PrintUsage(err, helpFile);
    return UsageError;
}

}  // namespace pixmoor
