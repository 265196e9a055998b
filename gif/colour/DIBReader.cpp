#include "gif/colour/DIBReader.h"

namespace pixmoor {

TDIBReader::TDIBReader(TBitmap& target, TPixelFormat format) : TDIB(target, format) {
    if (target.PixelFormat() != format) {
        target.SetPixelFormat(format);
    }
}

std::uint8_t* TDIBReader::BitmapRow(int row) {
    return Target().ScanLine(row);
}

}  // namespace pixmoor
