/*
 * Turns a subcommand's shared conversion options into Limits: the shrink filter, source
 * orientation, the crop and square choice, and the --max bounds. It also sets a process-wide pixel
 * budget. Each parser reads through Arguments and throws UsageError with a fixed usage text on
 * malformed input. A --max side above 150 is lowered with a warning instead of being refused.
 */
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
constexpr const char* CropUsage =
    "--crop needs WIDTHxHEIGHT+LEFT+TOP, whole numbers, the sides at least 1";

// No upper bound here: ParseLimits lowers large sides, and only values beyond int's range fail;
// 0x5 fails because 0 is below MinSide.
int ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < MinSide) {
        throw UsageError(MaxUsage);
    }
    return value;
}

// The whole number at the start of text, up to the separator (or the end when it is 0),
// which is skipped; a UsageError for anything else.
int TakeNumber(std::string_view& text, char separator, int least) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // With separator '\0' the digits must reach the end of the text; otherwise the very next
    // character must be the separator, so in 10x20+3+4 the width 10 stops at the x.
    const bool separated = separator == '\0' ? stop == end : stop != end && *stop == separator;
    // A stop at the start means no digits at all; from_chars accepts a leading minus, so least is
    // what refuses negative numbers.
    if (error != std::errc() || stop == text.data() || !separated || value < least) {
        throw UsageError(CropUsage);
    }
    // Drops the digits and the separator, so the next call begins at the following number.
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()) + (separator ? 1 : 0));
    return value;
}

// --crop WIDTHxHEIGHT+LEFT+TOP, as ImageMagick writes a geometry.
std::optional<TRect> ParseCrop(const Arguments& arguments) {
    const std::optional<std::string> value = arguments.Value(CropOption);
    if (!value) {
        return std::nullopt;
    }
    std::string_view text(*value);
    // For example 100x50+10+20 gives width 100, height 50, left 10 and top 20, and so the
    // rectangle 10, 20, 110, 70.
    const int width = TakeNumber(text, 'x', 1);
    const int height = TakeNumber(text, '+', 1);
    const int left = TakeNumber(text, '+', 0);
    const int top = TakeNumber(text, '\0', 0);
    // Keeps left + width and top + height within int before they are added.
    if (width > std::numeric_limits<int>::max() - left ||
        height > std::numeric_limits<int>::max() - top) {
        throw UsageError(CropUsage);
    }
    return TRect{left, top, left + width, top + height};
}

TShrinkFilter ParseFilter(const Arguments& arguments) {
    // Bilinear unless --filter names smooth.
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
    // The crop stays empty here, and ParseLimits fills it from ParseCropOptions.
    return {.AutoOrient = !arguments.Flag(NoAutoOrientFlag), .Crop = {}};
}

TSourceCrop ParseCropOptions(const Arguments& arguments) {
    return {.Crop = ParseCrop(arguments), .Square = arguments.Flag(SquareFlag)};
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
    limits.Source.Crop = ParseCropOptions(arguments);
    const std::optional<std::string> value = arguments.Value("--max");
    if (!value) {
        return limits;
    }
    // Splits at the first x; an empty side or a second x, as in 10x20x30, fails in ParseSide.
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
    // For example, --max 200x100 is used as 150x100 with a warning.
    if (limits.MaxWidth != width || limits.MaxHeight != height) {
        PrintWarning(Format("--max %dx%d: a side may be at most %d pixels, so %dx%d is used", width,
                            height, MaxSide, limits.MaxWidth, limits.MaxHeight));
    }
    return limits;
}

}  // namespace pixmoor::cli
