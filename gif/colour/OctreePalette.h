#pragma once

#include "gif/colour/DIBReader.h"
#include "platform/Palette.h"

namespace pixmoor {

// A palette of `colors` entries computed by the octree quantizer from the reader's
// picture (read at 24 bits), at `colorBits` bits per channel. With system colours the
// palette has 256 entries: the first ten and the last ten of the stock default palette
// around 236 computed ones. Entries the picture leaves unused are black.
// Raises GIFException for more than 256 colours.
TPalette BuildOctreePalette(TDIBReader& reader, int colors, int colorBits, bool withSystemColors);

}  // namespace pixmoor
