/*
 * Parses --max WIDTHxHEIGHT into the avatar's limits. Each side must be a whole number from 1 to
 * 150, or the usage is refused.
 */
#include "cli/Limits.h"

#include <charconv>
#include <string_view>

namespace pixmoor::cli {

namespace {

constexpr int MinSide = 1;
constexpr int MaxSide = 150;
constexpr const char* MaxUsage = "--max needs WIDTHxHEIGHT, each a whole number from 1 to 150";

int ParseSide(std::string_view text) {
    int value = 0;
    // from_chars accepts no sign, blank or leading '+', so text such as "+5" or " 5" fails here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "12a" fails, and an empty side fails because nothing converts.
    if (error != std::errc() || end != text.data() + text.size() || value < MinSide ||
        value > MaxSide) {
        throw UsageError(MaxUsage);
    }
    return value;
}

}  // namespace

Limits ParseLimits(const Arguments& arguments) {
    const std::optional<std::string> value = arguments.Value("--max");
    if (!value) {
        return {};
    }
    // The split is at the first 'x', so "10x20x30" leaves "20x30" as the height, which fails. Only
    // a lower-case 'x' separates the sides.
    const std::size_t x = value->find('x');
    if (x == std::string::npos) {
        throw UsageError(MaxUsage);
    }
    const std::string_view text(*value);
    // For example, "96x80" gives MaxWidth 96 and MaxHeight 80.
    return {ParseSide(text.substr(0, x)), ParseSide(text.substr(x + 1))};
}

}  // namespace pixmoor::cli
