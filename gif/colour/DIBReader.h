#pragma once

#include <cstdint>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/PixelFormat.h"

namespace pixmoor {

// Reads a bitmap row by row in the given format, row 0 on top; 24-bit rows hold blue,
// green, red per pixel. A bitmap already in that format is read where it is; any other
// is read from a converted copy, so the caller's bitmap never changes. Either way the
// bitmap must outlive the reader.
class TDIBReader {
public:
    TDIBReader(const TBitmap& source, TPixelFormat format);
    TDIBReader(const TDIBReader&) = delete;
    TDIBReader& operator=(const TDIBReader&) = delete;

    // The bitmap read: the source, or its copy in the reader's format.
    const TBitmap& Target() const { return m_converted ? *m_converted : m_source; }
    TPixelFormat Format() const { return m_format; }

    // The first byte of a row.
    const std::uint8_t* BitmapRow(int row) const { return Target().ScanLine(row); }

private:
    const TBitmap& m_source;
    TPixelFormat m_format;
    std::optional<TBitmap> m_converted;
};

}  // namespace pixmoor
