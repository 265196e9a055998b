#pragma once

#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/PixelFormat.h"

namespace pixmoor {

// Row access to a bitmap's pixels in one fixed format, row 0 on top. 24-bit rows hold
// blue, green, red per pixel.
class TDIB {
public:
    TDIB(TBitmap& target, TPixelFormat format) : m_target(target), m_format(format) {}
    virtual ~TDIB() = default;
    TDIB(const TDIB&) = delete;
    TDIB& operator=(const TDIB&) = delete;

    TBitmap& Target() const { return m_target; }
    TPixelFormat Format() const { return m_format; }

    // The first byte of a row.
    virtual std::uint8_t* BitmapRow(int row) = 0;

private:
    TBitmap& m_target;
    TPixelFormat m_format;
};

}  // namespace pixmoor
