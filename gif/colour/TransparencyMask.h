#pragma once

namespace pixmoor {

class TBitmap;
class TGIFSubImage;

// Makes the frame transparent where the mask (a bitmap of the frame's size) is not zero:
// the local table is compacted, black is appended as the transparent entry and a graphic
// control extension names it. A table that is full after compaction first gives up the
// entry that the fewest visible pixels use, so that transparency is never lost. A table
// that is empty leaves the frame opaque; a mask that marks no pixel adds nothing.
void ApplyTransparencyMask(TGIFSubImage& frame, const TBitmap& mask);

}  // namespace pixmoor
