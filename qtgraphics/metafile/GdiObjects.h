#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <variant>

#include "platform/Color.h"

namespace pixmoor::gdi {

// Pen styles and flags as metafiles store them.
inline constexpr std::uint32_t PS_SOLID = 0;
inline constexpr std::uint32_t PS_DASH = 1;
inline constexpr std::uint32_t PS_DOT = 2;
inline constexpr std::uint32_t PS_DASHDOT = 3;
inline constexpr std::uint32_t PS_DASHDOTDOT = 4;
inline constexpr std::uint32_t PS_NULL = 5;
inline constexpr std::uint32_t PS_STYLE_MASK = 0x0F;
inline constexpr std::uint32_t PS_ENDCAP_SQUARE = 0x100;
inline constexpr std::uint32_t PS_ENDCAP_FLAT = 0x200;
inline constexpr std::uint32_t PS_JOIN_BEVEL = 0x1000;
inline constexpr std::uint32_t PS_JOIN_MITER = 0x2000;
inline constexpr std::uint32_t PS_GEOMETRIC = 0x10000;

inline constexpr std::uint32_t BS_SOLID = 0;
inline constexpr std::uint32_t BS_NULL = 1;
inline constexpr std::uint32_t BS_HATCHED = 2;
inline constexpr std::uint32_t BS_PATTERN = 3;

struct TLogPen {
    std::uint32_t Style = PS_SOLID;
    double Width = 0;  // logical units; 0 is one device pixel whatever the mapping
    TColor Color = clBlack;
};

struct TLogBrush {
    std::uint32_t Style = BS_SOLID;
    TColor Color = clWhite;
    std::uint32_t Hatch = 0;
    QImage Pattern;  // for BS_PATTERN
};

struct TLogFont {
    double Height = 0;  // logical units; negative: character height, positive: cell height
    double Width = 0;
    int Escapement = 0;  // tenths of a degree, counter-clockwise
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t CharSet = 0;
    QString FaceName;
};

// Palettes, regions and the like: not drawn, but they take their slot in the object
// table like any other object.
struct TOtherObject {};

using TGdiObject = std::variant<TOtherObject, TLogPen, TLogBrush, TLogFont>;

// A COLORREF as stored in a metafile: red, green, blue in the low bytes.
constexpr TColor ColorRef(std::uint32_t value) {
    return value & 0xFFFFFF;
}

inline QColor ToQColor(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace pixmoor::gdi
