#include "cli/ConversionOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "cli/Messages.h"
#include "platform/Format.h"
#include "platform/PixelBudget.h"

namespace pixmoor::cli {

namespace {

constexpr int MinSide = 1;
constexpr int MaxSide = 150;
constexpr const char* MaxUsage =
    "--max needs WIDTHxHEIGHT, each a whole number from 1 (above 150 means 150)";

int ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < MinSide) {
        throw UsageError(MaxUsage);
    }
    return value;
}

TShrinkFilter ParseFilter(const Arguments& arguments) {
    const std::string name = arguments.Value("--filter").value_or("bilinear");
    if (name == "bilinear") {
        return TShrinkFilter::Bilinear;
    }
    if (name == "smooth") {
        return TShrinkFilter::Smooth;
    }
    throw UsageError("unknown filter \"" + name + "\"; use bilinear or smooth");
}

}  // namespace

TSourceOptions ParseSourceOptions(const Arguments& arguments) {
    return {.AutoOrient = !arguments.Flag(NoAutoOrientFlag)};
}

void ApplyPixelBudget(const Arguments& arguments) {
    if (const std::optional<int> pixels =
            arguments.Number(MaxPixelsOption, 1, std::numeric_limits<int>::max())) {
        SetPixelBudget(*pixels);
    }
}

Limits ParseLimits(const Arguments& arguments) {
    Limits limits;
    limits.Filter = ParseFilter(arguments);
    limits.Source = ParseSourceOptions(arguments);
    const std::optional<std::string> value = arguments.Value("--max");
    if (!value) {
        return limits;
    }
    const std::size_t x = value->find('x');
    if (x == std::string::npos) {
        throw UsageError(MaxUsage);
    }
    const std::string_view text(*value);
    const int width = ParseSide(text.substr(0, x));
    const int height = ParseSide(text.substr(x + 1));
    // A side above 150 is brought to 150, as the wizard's limit edits do when left.
    limits.MaxWidth = std::min(width, MaxSide);
    limits.MaxHeight = std::min(height, MaxSide);
    if (limits.MaxWidth != width || limits.MaxHeight != height) {
        PrintWarning(Format("--max %dx%d: a side may be at most %d pixels, so %dx%d is used", width,
                            height, MaxSide, limits.MaxWidth, limits.MaxHeight));
    }
    return limits;
}

}  // namespace pixmoor::cli
