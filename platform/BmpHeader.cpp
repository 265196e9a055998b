#include "platform/BmpHeader.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/BmpFormat.h"
#include "platform/Exceptions.h"
#include "platform/PlatformTexts.h"

namespace pixmoor::bmp {

namespace {

constexpr int Os2V2HeaderSize = 64;
constexpr int Os2V2ShortHeaderSize = 16;
constexpr int V2HeaderSize = 52;
constexpr int V3HeaderSize = 56;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
// A density ratio beyond this describes no real device; such files are damaged.
constexpr std::int64_t MaxDensityRatio = 1000;

[[noreturn]] void Invalid(const char* reason) {
    throw EInvalidGraphic(std::string(texts::InvalidBitmap) + ": " + reason);
}

bool KnownHeaderSize(std::uint32_t size) {
    switch (size) {
        case CoreHeaderSize:
        case Os2V2ShortHeaderSize:
        case InfoHeaderSize:
        case V2HeaderSize:
        case V3HeaderSize:
        case Os2V2HeaderSize:
        case V4HeaderSize:
        case V5HeaderSize:
            return true;
        default:
            return false;
    }
}

// Little-endian fields of a header held in memory; missing bytes read as zero, which is
// what the short OS/2 headers mean.
class Fields {
public:
    explicit Fields(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    std::uint32_t U16(std::size_t offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    std::uint32_t U32(std::size_t offset) const { return U16(offset) | U16(offset + 2) << 16; }

private:
    std::uint32_t Byte(std::size_t offset) const {
        return offset < m_bytes.size() ? m_bytes[offset] : 0;
    }
    std::vector<std::uint8_t> m_bytes;
};

void CheckMasks(const std::array<std::uint32_t, 3>& masks, int bitsPerPixel) {
    const std::uint64_t limit = (std::uint64_t{1} << bitsPerPixel) - 1;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const std::uint32_t mask = masks[i];
        if (mask == 0 || mask > limit) {
            Invalid("a colour channel has no bits");
        }
        // A channel's bits must be one run, and no bit may belong to two channels.
        const std::uint32_t shifted = mask >> std::countr_zero(mask);
        if ((shifted & (shifted + 1)) != 0) {
            Invalid("a colour mask is not contiguous");
        }
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            if ((mask & masks[j]) != 0) {
                Invalid("colour masks overlap");
            }
        }
    }
}

}  // namespace

Header ReadHeader(TStream& stream) {
    const std::int64_t start = stream.Position();
    const std::int64_t available = stream.Size() - start;
    if (available < FileHeaderSize + CoreHeaderSize) {
        Invalid("the file is too short");
    }
    if (stream.ReadUInt16LE() != Signature) {
        throw EInvalidGraphic(texts::InvalidBitmap);
    }
    const std::uint32_t fileSize = stream.ReadUInt32LE();
    stream.ReadUInt32LE();
    const std::uint32_t pixelOffset = stream.ReadUInt32LE();
    // Some writers put the header sizes here instead; only a size beyond the data lies.
    if (fileSize > available) {
        Invalid("the file is shorter than its header says");
    }

    const std::uint32_t headerSize = stream.ReadUInt32LE();
    if (!KnownHeaderSize(headerSize)) {
        Invalid("unknown header size");
    }
    const std::int64_t headerEnd = FileHeaderSize + headerSize;
    if (headerEnd > available) {
        Invalid("the file is too short");
    }
    std::vector<std::uint8_t> rest(headerSize - 4);
    stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
    const Fields fields(std::move(rest));

    Header header;
    const bool core = headerSize == CoreHeaderSize;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t colorsUsed = 0;
    if (core) {
        width = fields.U16(0);
        height = fields.U16(2);
        planes = fields.U16(4);
        header.BitsPerPixel = static_cast<int>(fields.U16(6));
    } else {
        width = static_cast<std::int32_t>(fields.U32(0));
        height = static_cast<std::int32_t>(fields.U32(4));
        planes = fields.U16(8);
        header.BitsPerPixel = static_cast<int>(fields.U16(10));
        header.Compression = fields.U32(12);
        const std::uint32_t imageSize = fields.U32(16);
        const auto xDensity = static_cast<std::int32_t>(fields.U32(20));
        const auto yDensity = static_cast<std::int32_t>(fields.U32(24));
        colorsUsed = fields.U32(28);
        if (imageSize > available) {
            Invalid("the image is larger than the file");
        }
        if (xDensity > 0 && yDensity > 0 &&
            (xDensity / yDensity > MaxDensityRatio || yDensity / xDensity > MaxDensityRatio)) {
            Invalid("the pixel density is absurd");
        }
    }
    if (planes != 1) {
        Invalid("the plane count is not 1");
    }
    if (width <= 0 || height == 0) {
        Invalid("the width or height is not positive");
    }
    // A top-down height of -2^31 has no positive counterpart in 32 bits.
    if (height < -INT32_MAX) {
        Invalid("the height is out of range");
    }
    header.TopDown = height < 0;
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height < 0 ? -height : height);

    const int bits = header.BitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        Invalid("unsupported bit count");
    }
    const bool os2v2 = headerSize == Os2V2HeaderSize || headerSize == Os2V2ShortHeaderSize;
    std::int64_t tableStart = headerEnd;
    switch (header.Compression) {
        case BI_RGB:
            break;
        case BI_RLE8:
        case BI_RLE4:
            if (os2v2 || bits != (header.Compression == BI_RLE8 ? 8 : 4)) {
                Invalid("unsupported compression");
            }
            if (header.TopDown) {
                Invalid("a compressed bitmap cannot be top-down");
            }
            break;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS: {
            if (os2v2 || (bits != 16 && bits != 32)) {
                Invalid("unsupported compression");
            }
            if (headerSize >= V2HeaderSize) {
                header.Masks = {fields.U32(36), fields.U32(40), fields.U32(44)};
            } else {
                const int maskBytes = header.Compression == BI_BITFIELDS ? 12 : 16;
                if (headerEnd + maskBytes > available) {
                    Invalid("the file is too short");
                }
                header.Masks = {stream.ReadUInt32LE(), stream.ReadUInt32LE(),
                                stream.ReadUInt32LE()};
                tableStart += maskBytes;
            }
            CheckMasks(header.Masks, bits);
            header.Compression = BI_BITFIELDS;
            break;
        }
        default:
            Invalid("unsupported compression");
    }

    const bool indexed = bits <= 8;
    const int entrySize = core ? 3 : 4;
    std::int64_t entries = 0;
    if (indexed) {
        const std::int64_t maximum = std::int64_t{1} << bits;
        if (colorsUsed > maximum) {
            Invalid("the colour table is too large");
        }
        entries = colorsUsed == 0 ? maximum : colorsUsed;
        // The table cannot reach into the pixels; older writers leave out unused entries.
        if (pixelOffset >= tableStart) {
            entries = std::min(entries, (pixelOffset - tableStart) / entrySize);
        }
        if (entries == 0) {
            Invalid("the colour table is empty");
        }
    } else if (colorsUsed > TPalette::MaxEntries) {
        Invalid("the colour table is too large");
    }
    if (tableStart + entries * entrySize > available) {
        Invalid("the file is too short");
    }
    std::vector<TPaletteEntry> table(static_cast<std::size_t>(entries));
    for (TPaletteEntry& entry : table) {
        std::uint8_t quad[4] = {};
        stream.ReadBuffer(quad, entrySize);
        entry = {quad[2], quad[1], quad[0], 0};
    }
    header.ColorTable = TPalette(std::move(table));

    const std::int64_t pixelStart = pixelOffset >= tableStart + entries * entrySize
                                        ? pixelOffset
                                        : tableStart + entries * entrySize;
    if (pixelStart > available) {
        Invalid("the file is too short");
    }
    header.PixelStart = start + pixelStart;
    header.PixelBytes = available - pixelStart;
    stream.SetPosition(header.PixelStart);
    return header;
}

}  // namespace pixmoor::bmp
