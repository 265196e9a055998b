#pragma once

namespace pixmoor {

class TBitmap;
class TGIFImage;

// The document's first frame as the logical screen shows it, kept by its renderer.
// A first frame of the screen's size gives a copy of its own 8-bit bitmap (its offset is
// not looked at); any other gives a white bitmap of the screen's size in the display's
// format with the frame drawn opaquely at its place. Null for a document without frames.
TBitmap* ScreenBitmap(TGIFImage& document);

// True when any frame, not only the first, has a graphic control extension with its
// transparent flag set.
bool AnyFrameTransparent(const TGIFImage& document);

}  // namespace pixmoor
