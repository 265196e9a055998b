/*
 * Bridges packed DIBs to the BMP reader. DibInfoSize finds where a DIB's pixel bits begin,
 * DibBottomUp reads its row order, and ReadDib puts a BMP file header in front of the header and
 * bits in memory and decodes the result. The core header and the larger info headers keep their
 * fields at different offsets, so each function first checks which kind it has.
 */
#include "platform/PackedDib.h"

#include <vector>

#include "platform/BmpFormat.h"
#include "platform/BmpReader.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

bool CoreHeader(const TByteView& info) {
    return info.U32(0) == bmp::CoreHeaderSize;
}

}  // namespace

std::size_t DibInfoSize(const TByteView& dib) {
    const std::uint32_t headerSize = dib.U32(0);
    if (headerSize != bmp::CoreHeaderSize &&
        (headerSize < bmp::InfoHeaderSize || headerSize > bmp::V5HeaderSize)) {
        dib.Fail("unknown bitmap header");
    }
    const bool core = CoreHeader(dib);
    // The core header holds 16-bit sides, so its bit count sits at offset 10; the larger headers
    // hold it at 14 and add the compression and the colour count.
    const int bits = core ? dib.U16(10) : dib.U16(14);
    const std::uint32_t compression = core ? bmp::BI_RGB : dib.U32(16);
    const std::uint32_t colorsUsed = core ? 0 : dib.U32(32);
    std::size_t entries = colorsUsed;
    // Up to 8 bits a table is always present and full by default: a 4-bit DIB with no colour count
    // has 16 entries. Above 8 bits only the stated count is kept, capped at 256.
    if (bits <= 8) {
        entries = colorsUsed != 0 ? colorsUsed : std::size_t{1} << bits;
    }
    if (entries > 256 && bits <= 8) {
        dib.Fail("the colour table is too large");
    }
    entries = std::min<std::size_t>(entries, 256);
    // Only the plain info header keeps its three 4-byte masks after it; the larger headers hold
    // the masks inside.
    const std::size_t masks =
        compression == bmp::BI_BITFIELDS && headerSize == bmp::InfoHeaderSize ? 12 : 0;
    // For the plain info header, 4 bits and no colour count, this is the header size plus 16 * 4 =
    // 64 bytes.
    return headerSize + masks + entries * (core ? 3 : 4);
}

bool DibBottomUp(const TByteView& info) {
    // A core header is always bottom-up; otherwise a positive height at offset 8 means bottom-up
    // and a negative one means top-down.
    return CoreHeader(info) || info.S32(8) > 0;
}

TBitmap ReadDib(const TByteView& info, const TByteView& bits, int height) {
    // Copied so the height and the image size can be patched without changing the caller's bytes;
    // a core header is passed on unpatched.
    std::vector<std::uint8_t> header(info.Bytes().begin(), info.Bytes().end());
    if (!CoreHeader(info) && header.size() >= bmp::InfoHeaderSize) {
        for (int i = 0; i < 4; ++i) {
            if (height != 0) {
                // The height is written little-endian, with byte i at offset 8 + i.
                header[8 + i] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
            }
            header[20 + i] = 0;  // the image size is often wrong, and the reader needs none
        }
    }
    TMemoryStream bmp;
    bmp.WriteUInt16LE(bmp::Signature);
    // A BMP file header: the signature, the total file size, a zero reserved field and the offset
    // of the bits, which follow the header directly.
    bmp.WriteUInt32LE(
        static_cast<std::uint32_t>(bmp::FileHeaderSize + header.size() + bits.Size()));
    bmp.WriteUInt32LE(0);
    bmp.WriteUInt32LE(static_cast<std::uint32_t>(bmp::FileHeaderSize + header.size()));
    bmp.WriteBuffer(header.data(), static_cast<std::int64_t>(header.size()));
    bmp.WriteBuffer(bits.Bytes().data(), static_cast<std::int64_t>(bits.Size()));
    // Rewound so that ReadBmp starts from the signature.
    bmp.SetPosition(0);
    return ReadBmp(bmp);
}

}  // namespace pixmoor
