#pragma once

#include <QFont>
#include <QString>

namespace pixmoor::gdi {

// The font a metafile's text is drawn with. Metafiles name the fonts of the machine that
// made them; which of those a machine has, and what its font configuration substitutes
// for the others, differs from machine to machine. So every face name is drawn with one
// of the three DejaVu families that setup installs (fonts-dejavu-core): serif faces with
// DejaVu Serif, fixed-pitch ones with DejaVu Sans Mono, all others with DejaVu Sans; and
// only their upright book and bold faces, the ones that package holds, are ever chosen,
// so other DejaVu faces installed beside them (oblique, condensed, light) change nothing.
// Italic text slants the upright face (see ItalicSlant) and no glyph is taken from
// another font.
QFont ChooseFont(const QString& faceName, int weight);

// The horizontal shear that slants upright glyphs into italics.
inline constexpr double ItalicSlant = -0.2;

}  // namespace pixmoor::gdi
