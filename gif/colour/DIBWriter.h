#pragma once

#include <memory>

#include "gif/colour/DIB.h"
#include "platform/Palette.h"

namespace pixmoor {

// Builds a new 8- or 24-bit picture row by row in its own bitmap and hands it to the
// target bitmap in one go. An 8-bit picture's colour table has 256 slots: the palette's
// entries, then black. Rows never asked for stay zero.
//
// Release() does the hand-over; it can fail, so it is not left to the destructor. A
// writer destroyed without Release() (an exception is passing) just drops its picture.
class TDIBWriter : public TDIB {
public:
    // Raises GIFException "Unsupported PixelFormat" for formats other than 8 and 24 bits
    // and "Invalid image dimensions" for a width or height below 1. The palette's colours
    // are copied, so a temporary palette is fine.
    TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
               const TPalette& palette);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Raises EInvalidGraphicOperation "Scan line index out of range" outside
    // 0..Height-1, and EOutOfMemory "Failed to allocate memory for GIF DIB" when the
    // picture cannot be held.
    std::uint8_t* BitmapRow(int row) override;

    // Loads the picture built so far into the target bitmap and frees the writer's
    // memory. Does nothing when no row was ever asked for.
    void Release();

private:
    void CreatePicture();

    int m_width;
    int m_height;
    TPalette m_palette;
    // Made on the first row asked for; the target takes it over without a copy.
    std::unique_ptr<TBitmap> m_picture;
};

}  // namespace pixmoor
