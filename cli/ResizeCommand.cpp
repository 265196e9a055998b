#include <charconv>

#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/WorkingBitmap.h"
#include "platform/Bitmap.h"

namespace pixmoor::cli {

namespace {

struct Limits {
    int MaxWidth = 102;
    int MaxHeight = 102;
};

constexpr const char* MaxUsage = "--max needs WIDTHxHEIGHT, each a whole number from 1 to 150";

// One side of --max: a whole number within the wizard's range of 1 to 150.
int ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 150) {
        throw UsageError(MaxUsage);
    }
    return value;
}

Limits ParseLimits(const Arguments& arguments) {
    const std::optional<std::string> value = arguments.Value("--max");
    if (!value) {
        return {};
    }
    const std::size_t x = value->find('x');
    if (x == std::string::npos) {
        throw UsageError(MaxUsage);
    }
    const std::string_view text(*value);
    return {ParseSide(text.substr(0, x)), ParseSide(text.substr(x + 1))};
}

}  // namespace

int RunResize(const std::vector<std::string>& words) {
    const Arguments arguments(words, {"--max"}, {});
    arguments.RequirePositional(2);
    const Limits limits = ParseLimits(arguments);
    TBitmap working;
    LoadWorkingBitmap(working, arguments.Positional()[0]);
    const TFitResult fit =
        FitToLimits(working.Width(), working.Height(), limits.MaxWidth, limits.MaxHeight);
    if (!fit.Resize) {
        working.SaveToFile(arguments.Positional()[1]);
        return 0;
    }
    TBitmap avatar;
    avatar.SetWidth(fit.TargetWidth);
    avatar.SetHeight(fit.TargetHeight);
    TSilentProgress silent;
    ResampleBilinear(working, avatar, silent);
    avatar.SaveToFile(arguments.Positional()[1]);
    return 0;
}

}  // namespace pixmoor::cli
