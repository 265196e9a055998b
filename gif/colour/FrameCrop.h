#pragma once

namespace pixmoor {

class TGIFSubImage;

// Crops a transparent frame to the smallest rectangle that holds all its non-transparent
// pixels and moves it by the cropped margins; a frame with no such pixel is cleared.
// Opaque and empty frames are left alone.
void CropToOpaque(TGIFSubImage& frame);

}  // namespace pixmoor
