/*
 * Prints what is known about a picture file, as JSON with --json or as indented "name: value"
 * lines otherwise. The file type is checked first, then its own describer is used when its key has
 * one, and DescribePicture otherwise.
 */
#include <iostream>

#include "app/core/SourceLoading.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Describers.h"
#include "cli/WorkingBitmap.h"

namespace pixmoor::cli {

int RunInfo(const std::vector<std::string>& words) {
    const Arguments arguments(words, {MaxPixelsOption}, {"--json"});
    ApplyPixelBudget(arguments);
    arguments.RequirePositional(1);
    const std::string& fileName = arguments.Positional()[0];
    RequireSourceType(fileName);
    const Describer describer = FindDescriber(FileTypeKey(fileName));
    // A describer raises on a bad file, so nothing is printed for a file that cannot be read.
    const InfoObject info = describer ? describer(fileName) : DescribePicture(fileName);
    if (arguments.Flag("--json")) {
        PrintJson(std::cout, info);
        std::cout << "\n";
    } else {
        PrintText(std::cout, info);
    }
    return 0;
}

}  // namespace pixmoor::cli
