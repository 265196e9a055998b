/*
 * Sets up the LZW code parameters for one frame, has the subclass code the pixels, then closes the
 * data with the end code. It then flushes the sub-block writer and writes the zero Block
 * Terminator. Clear emits the clear code and raises a flag that the subclass can test.
 */
#include "gif/model/GIFEncoder.h"

namespace pixmoor {

void TGIFEncoder::Encode(TStream& stream, int bitsPerPixel, int width, int height, bool interlaced,
                         const std::uint8_t* pixels, int maxColor) {
    // Decoders take 2 as the smallest minimum code size; one-bit frames use it too.
    m_bitsPerPixel = bitsPerPixel < 2 ? 2 : bitsPerPixel;
    stream.WriteByte(static_cast<std::uint8_t>(m_bitsPerPixel));
    m_initialCodeWidth = m_bitsPerPixel + 1;
    m_codeWidth = m_initialCodeWidth;
    m_maxCode = (1 << m_codeWidth) - 1;
    // Example: a one-bit frame is raised to 2, so the clear code is 4, the end code 5, the first
    // free code 6, the code width 3 and maxCode 7.
    m_clearCode = 1 << m_bitsPerPixel;
    m_endCode = m_clearCode + 1;
    m_baseCode = m_clearCode + 2;
    m_accumulator = 0;
    m_bitCount = 0;
    m_clearFlag = false;
    m_maxColor = maxColor;
    m_width = width;
    m_height = height;
    m_interlaced = interlaced;
    m_pixels = pixels;
    m_writer = std::make_unique<TGIFWriter>(stream);
    // With no pixels or an empty size, only the end code is written, which is still well-formed
    // Image Data.
    if (pixels != nullptr && width > 0 && height > 0) {
        EncodeBody();
    }
    EmitCode(m_endCode);
    m_writer->Flush();
    // The writer is flushed and dropped before the terminator, so all code bytes come before the
    // final 0.
    m_writer.reset();
    stream.WriteByte(0);
}

void TGIFEncoder::Clear() {
    m_clearFlag = true;
    EmitCode(m_clearCode);
}

}  // namespace pixmoor
