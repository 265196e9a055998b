#include "gif/colour/DIBWriter.h"

#include <cstdint>
#include <limits>
#include <new>

#include "gif/colour/ColourTexts.h"
#include "gif/model/GIFException.h"
#include "platform/BmpFormat.h"
#include "platform/PlatformTexts.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr std::size_t ColorTableSlots = 256;

int BitsOf(TPixelFormat format) {
    return format == TPixelFormat::pf8bit ? 8 : 24;
}

void PutUInt16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutUInt32(std::uint8_t* at, std::uint32_t value) {
    PutUInt16(at, static_cast<std::uint16_t>(value));
    PutUInt16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

TDIBWriter::TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height,
                       const TPalette& palette)
    : TDIB(target, format), m_width(width), m_height(height), m_palette(palette) {
    if (format != TPixelFormat::pf8bit && format != TPixelFormat::pf24bit) {
        throw GIFException(giftexts::UnsupportedPixelFormat);
    }
    if (width < 1 || height < 1) {
        throw GIFException(giftexts::InvalidImageDimensions);
    }
}

std::uint8_t* TDIBWriter::BitmapRow(int row) {
    if (row < 0 || row >= m_height) {
        throw EInvalidGraphicOperation(texts::ScanLineRange);
    }
    if (m_file.empty()) {
        CreateBlocks();
    }
    // The file stores its rows bottom-up: row 0 is the last one.
    const std::size_t stored = static_cast<std::size_t>(m_height - 1 - row);
    return m_file.data() + m_headerSize + stored * m_rowBytes;
}

void TDIBWriter::CreateBlocks() {
    const int bits = BitsOf(Format());
    const std::size_t tableBytes = bits == 8 ? ColorTableSlots * 4 : 0;
    const std::size_t headerSize = bmp::FileHeaderSize + bmp::InfoHeaderSize + tableBytes;
    const std::size_t rowBytes = (static_cast<std::size_t>(m_width) * bits + 31) / 32 * 4;
    // The file header counts the whole file in 32 bits; a bigger picture cannot be handed
    // over, so it is refused as one that does not fit in memory.
    constexpr std::size_t MaxFileSize = std::numeric_limits<std::uint32_t>::max();
    if (rowBytes > (MaxFileSize - headerSize) / static_cast<std::size_t>(m_height)) {
        throw EOutOfMemory(giftexts::DIBAllocationFailed);
    }
    try {
        m_file.assign(headerSize + rowBytes * static_cast<std::size_t>(m_height), 0);
    } catch (const std::bad_alloc&) {
        m_file = {};
        throw EOutOfMemory(giftexts::DIBAllocationFailed);
    }
    m_headerSize = headerSize;
    m_rowBytes = rowBytes;
    WriteHeaders();
}

void TDIBWriter::WriteHeaders() {
    const bool indexed = Format() == TPixelFormat::pf8bit;
    std::uint8_t* file = m_file.data();
    PutUInt16(file, bmp::Signature);
    PutUInt32(file + 2, static_cast<std::uint32_t>(m_file.size()));
    PutUInt32(file + 10, static_cast<std::uint32_t>(m_headerSize));

    std::uint8_t* info = file + bmp::FileHeaderSize;
    PutUInt32(info, bmp::InfoHeaderSize);
    PutUInt32(info + 4, static_cast<std::uint32_t>(m_width));
    PutUInt32(info + 8, static_cast<std::uint32_t>(m_height));  // positive: bottom-up rows
    PutUInt16(info + 12, 1);
    PutUInt16(info + 14, static_cast<std::uint16_t>(BitsOf(Format())));
    PutUInt32(info + 16, bmp::BI_RGB);
    PutUInt32(info + 32, indexed ? ColorTableSlots : 0);
    PutUInt32(info + 36, indexed ? static_cast<std::uint32_t>(m_palette.Count()) : 0);
    if (indexed) {
        std::uint8_t* slot = info + bmp::InfoHeaderSize;
        for (const TPaletteEntry& entry : m_palette.Entries()) {
            slot[0] = entry.peBlue;
            slot[1] = entry.peGreen;
            slot[2] = entry.peRed;
            slot += 4;
        }
    }
}

void TDIBWriter::Release() {
    if (m_file.empty()) {
        return;
    }
    TMemoryStream stream(std::move(m_file));
    m_file = {};
    Target().LoadFromStream(stream);
}

}  // namespace pixmoor
