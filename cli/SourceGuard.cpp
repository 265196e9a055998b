#include "cli/SourceGuard.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "cli/CommandLine.h"

namespace pixmoor::cli {

void RefuseSourceAsOutput(const std::string& source, const std::string& output) {
    std::error_code error;
    // An output that does not exist yet cannot be the source; neither can one that cannot
    // be looked at, which the writing itself will report.
    if (std::filesystem::equivalent(source, output, error)) {
        throw std::runtime_error("\"" + output +
                                 "\" is the source itself; choose another name for the output");
    }
}

void RequireSourceAndOutput(const Arguments& arguments) {
    arguments.RequirePositional(2);
    RefuseSourceAsOutput(arguments.Positional()[0], arguments.Positional()[1]);
}

}  // namespace pixmoor::cli
