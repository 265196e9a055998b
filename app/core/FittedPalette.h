#pragma once

#include "platform/Bitmap.h"
#include "platform/Palette.h"

namespace pixmoor {

// A palette of the avatar's own colours with as many entries in use as asked (fewer only
// when the picture has fewer colours), for a GIF that must fit a byte limit. The octree
// reduces its colours in jumps, a node's children merging at once (for a photo every count
// from 3 to 7 may give the same 2 colours), so the octree's palette is taken at the
// smallest size that puts at least that many colours to use, and the least used of them
// are dropped. The pixels the GIF makes clear (IsGifClear) take no part.
TPalette FittedPalette(const TBitmap& avatar, int colors);

}  // namespace pixmoor
