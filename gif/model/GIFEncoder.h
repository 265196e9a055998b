#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gif/model/GIFException.h"
#include "gif/model/GIFStream.h"
#include "gif/model/GIFTexts.h"
#include "gif/model/InterlaceOrder.h"

namespace pixmoor {

// What both pixel coders share: the Image Data frame around the codes (minimum code size,
// sub-blocks, Block Terminator), the packing of codes least significant bit first, and
// the walk over the pixels in the order a decoder fills them.
class TGIFEncoder {
public:
    TGIFEncoder() = default;
    TGIFEncoder(const TGIFEncoder&) = delete;
    TGIFEncoder& operator=(const TGIFEncoder&) = delete;
    virtual ~TGIFEncoder() = default;

    // Writes one frame's Image Data. Pixels hold width x height colour indices, rows top
    // to bottom; a value not below maxColor raises "Color not in color table".
    void Encode(TStream& stream, int bitsPerPixel, int width, int height, bool interlaced,
                const std::uint8_t* pixels, int maxColor);

protected:
    virtual void EmitCode(int code) { PackCode(code); }
    // Tells the decoder to start a fresh table.
    virtual void Clear();
    // Codes every pixel; called only for a frame with pixels.
    virtual void EncodeBody() = 0;

    // Appends the code at the current width; the end code also pads out the last byte.
    void PackCode(int code) {
        m_accumulator = m_bitCount > 0 ? (static_cast<std::uint32_t>(code) << m_bitCount) |
                                             (m_accumulator & ((1u << m_bitCount) - 1))
                                       : static_cast<std::uint32_t>(code);
        m_bitCount += m_codeWidth;
        while (m_bitCount >= 8) {
            WriteAccumulatorByte();
        }
        if (code == m_endCode) {
            while (m_bitCount > 0) {
                WriteAccumulatorByte();
            }
        }
    }

    std::uint8_t CheckedPixel(std::uint8_t pixel) const {
        if (pixel >= m_maxColor) [[unlikely]] {
            RaiseGIFError(giftexts::ColorNotInTable);
        }
        return pixel;
    }

    // Calls visit with the pixels in the order a decoder fills them: the whole frame at
    // once, or row by row in the four passes of an interlaced frame.
    template <class Visit>
    void WalkPixels(Visit visit) const {
        const std::size_t width = static_cast<std::size_t>(m_width);
        if (!m_interlaced) {
            visit(std::span<const std::uint8_t>(m_pixels,
                                                width * static_cast<std::size_t>(m_height)));
            return;
        }
        TInterlaceOrder order(m_height);
        for (int count = 0; count < m_height; ++count) {
            visit(std::span<const std::uint8_t>(
                m_pixels + static_cast<std::size_t>(order.NextRow()) * width, width));
        }
    }

    int m_maxColor = 0;
    int m_bitsPerPixel = 0;
    bool m_clearFlag = false;
    int m_codeWidth = 0;
    int m_initialCodeWidth = 0;
    int m_maxCode = 0;
    int m_clearCode = 0;
    int m_endCode = 0;
    int m_baseCode = 0;

private:
    void WriteAccumulatorByte() {
        m_writer->WriteCodeByte(static_cast<std::uint8_t>(m_accumulator));
        m_accumulator >>= 8;
        m_bitCount -= 8;
    }

    int m_width = 0;
    int m_height = 0;
    bool m_interlaced = false;
    const std::uint8_t* m_pixels = nullptr;
    std::unique_ptr<TGIFWriter> m_writer;
    std::uint32_t m_accumulator = 0;
    int m_bitCount = 0;
};

}  // namespace pixmoor
