#pragma once

#include <cstdint>

namespace pixmoor {

class TGIFSubImage;

// Makes transparent every pixel of the frame that shows the same colour as the previous
// frame at that screen position, giving an opaque frame a transparent colour when it
// needs one and has room for it. Nothing happens when either frame is missing or empty,
// when the previous one is disposed of (methods 2 and 3) or when the two do not overlap.
void MergeWithPrevious(TGIFSubImage* frame, TGIFSubImage* previous);

// Whether the colour table the frame shows its colours from has room for one more entry.
bool CanAddTransparentColor(const TGIFSubImage& frame);

// A colour index for the frame's transparent pixels: a new black entry of its own
// table, or of the global table, or the transparent index another global-table frame
// already uses when the frame itself uses that index for no pixel.
std::uint8_t AllocTransparentIndex(TGIFSubImage& frame);

}  // namespace pixmoor
