#pragma once

#include "platform/Palette.h"

namespace pixmoor {

// The fixed palettes of the colour reduction. Each call makes a new palette that the
// caller owns.

// 216 entries: entry 36r + 6g + b (r, g, b in 0..5) is (51r, 51g, 51b).
TPalette MakeWebCubePalette();
// 256 entries: entry i is (i, i, i).
TPalette MakeGrayRampPalette();
// Black, then white.
TPalette MakeBlackWhitePalette();
// The four greys a 16-colour display shows: 0, 128, 192, 255.
TPalette MakeSystemGrayPalette();
// The platform's halftone palette.
TPalette MakeHalftonePalette();

}  // namespace pixmoor
