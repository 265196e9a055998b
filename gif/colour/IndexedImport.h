#pragma once

namespace pixmoor {

class TDIBReader;
class TGIFSubImage;

// Imports a 1-, 4- or 8-bit bitmap as it is: its colour table becomes the frame's local
// table, each pixel's index is kept (several pixels to a byte unpacked, the leftmost in
// the high bits).
void ImportIndexedRows(TGIFSubImage& frame, TDIBReader& reader);

}  // namespace pixmoor
