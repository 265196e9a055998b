#pragma once

#include "gif/colour/DIB.h"

namespace pixmoor {

// Reads a bitmap row by row in the given format. The bitmap itself is converted to that
// format first, so the caller's bitmap is changed.
class TDIBReader : public TDIB {
public:
    TDIBReader(TBitmap& target, TPixelFormat format);

    std::uint8_t* BitmapRow(int row) override;
};

}  // namespace pixmoor
