/*
 * Converts only when the formats differ, into an owned copy that Target then returns instead.
 */
#include "gif/colour/DIBReader.h"

namespace pixmoor {

TDIBReader::TDIBReader(const TBitmap& source, TPixelFormat format)
    : m_source(source), m_format(format) {
    if (source.PixelFormat() != format) {
        m_converted.emplace(source);
        m_converted->SetPixelFormat(format);
    }
}

}  // namespace pixmoor
