#pragma once

namespace pixmoor {

class TGraphic;
class TGIFSubImage;

// Replaces the frame with any graphic that is not a bitmap, through a temporary 24-bit
// bitmap. An icon's transparent parts (its AND mask) and the parts a metafile leaves
// unpainted become transparent.
void ImportGraphic(TGIFSubImage& frame, const TGraphic& graphic);

}  // namespace pixmoor
