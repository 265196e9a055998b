/*
 * Runs the resize command: reads the options, applies any pixel budget, requires a source and a
 * different output, converts the source into an avatar bitmap within the parsed limits, and saves
 * it to the second positional argument.
 */
#include "app/core/Conversion.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "cli/SourceGuard.h"
#include "cli/WorkingBitmap.h"

namespace pixmoor::cli {

int RunResize(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--max", "--filter", MaxPixelsOption}, {NoAutoOrientFlag});
    ApplyPixelBudget(arguments);
    RequireSourceAndOutput(arguments);
    const Limits limits = ParseLimits(arguments);
    TCommandConversion conversion(arguments.Positional()[0]);
    ConvertAvatar(arguments.Positional()[0], limits, conversion)
        ->SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
