#pragma once

#include <memory>

#include "gif/model/GIFSettings.h"
#include "platform/Bitmap.h"
#include "platform/Palette.h"

namespace pixmoor {

// Reduces a bitmap to an 8-bit one of at most 256 colours, the form a GIF frame holds:
// a palette chosen by `kind`, pixels mapped to it through the `dither` engine. The result
// has the source's size and a colour table of 256 slots (the palette, then black).
// rkNone gives a 24-bit copy instead.
//
// The source is read as it is, or from a 24-bit copy. `depth` (1..8, else a
// GIFException) is the colour bits of rkOctree's palette; `givenPalette` is rkGivenPalette's
// palette. A kind or dither out of range, or an empty palette, gives an empty bitmap: the
// caller decides whether that is an error.
std::unique_ptr<TBitmap> MakeIndexedBitmap(const TBitmap& source, TReductionKind kind,
                                           TDitherKind dither, int depth,
                                           const TPalette& givenPalette = TPalette());

}  // namespace pixmoor
