/*
 * Loads a source picture into a working bitmap and saves that bitmap to the output path. The
 * picture is turned upright unless --no-auto-orient is given, and the pixel budget applies to the
 * load.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/SourceGuard.h"
#include "cli/WorkingBitmap.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

int RunDecode(const std::vector<std::string>& words) {
    const Arguments arguments(words, {MaxPixelsOption}, {NoAutoOrientFlag});
    ApplyPixelBudget(arguments);
    RequireSourceAndOutput(arguments);
    TBitmap working;
    LoadWorkingBitmap(working, arguments.Positional()[0], ParseSourceOptions(arguments));
    working.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
