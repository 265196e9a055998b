/*
 * Writes a colour as six uppercase hexadecimal digits, red first, and reads such text back.
 */
#include "app/core/ColorText.h"

#include <charconv>
#include <cstdint>

#include "platform/Format.h"

namespace pixmoor {

namespace {

constexpr std::size_t ColorDigits = 6;
constexpr int HexBase = 16;

}  // namespace

std::string ColorText(TColor color) {
    return Format("%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

std::optional<TColor> ColorFromText(std::string_view text) {
    unsigned rgb = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, rgb, HexBase);
    // from_chars alone would accept a leading part such as "FFF" of "FFFZZZ", or fewer digits; the
    // length and end checks refuse all but exactly six hexadecimal digits.
    if (text.size() != ColorDigits || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    // Example: "FF8000" reads as 0xFF8000, giving red 255, green 128, blue 0.
    const auto channel = [rgb](int shift) { return static_cast<std::uint8_t>(rgb >> shift); };
    return RGB(channel(16), channel(8), channel(0));
}

}  // namespace pixmoor
