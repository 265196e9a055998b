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

// What the file header and the information header say before any check of sense.
struct RawHeader {
    std::int64_t Available = 0;  // bytes from the file's start to the end of the stream
    std::uint32_t PixelOffset = 0;
    std::uint32_t HeaderSize = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::uint32_t Planes = 0;
    std::uint32_t ColorsUsed = 0;
};

// The 14-byte file header and the information header's size; the stream is left after
// the size field.
RawHeader ReadFileHeader(TStream& stream) {
    RawHeader raw;
    raw.Available = stream.Size() - stream.Position();
    if (raw.Available < FileHeaderSize + CoreHeaderSize) {
        Invalid("the file is too short");
    }
    if (stream.ReadUInt16LE() != Signature) {
        throw EInvalidGraphic(texts::InvalidBitmap);
    }
    const std::uint32_t fileSize = stream.ReadUInt32LE();
    stream.ReadUInt32LE();
    raw.PixelOffset = stream.ReadUInt32LE();
    // Some writers put the header sizes here instead; only a size beyond the data lies.
    if (fileSize > raw.Available) {
        Invalid("the file is shorter than its header says");
    }
    raw.HeaderSize = stream.ReadUInt32LE();
    if (!KnownHeaderSize(raw.HeaderSize)) {
        Invalid("unknown header size");
    }
    if (FileHeaderSize + raw.HeaderSize > raw.Available) {
        Invalid("the file is too short");
    }
    return raw;
}

// The OS/2 1.x header: 16-bit sizes, no compression, three-byte table entries.
void ReadCoreFields(const Fields& fields, RawHeader& raw, Header& header) {
    raw.Width = fields.U16(0);
    raw.Height = fields.U16(2);
    raw.Planes = fields.U16(4);
    header.BitsPerPixel = static_cast<int>(fields.U16(6));
}

// The information header and every later variant (OS/2 2.x, V2 to V5) begin alike.
void ReadInfoFields(const Fields& fields, RawHeader& raw, Header& header) {
    raw.Width = static_cast<std::int32_t>(fields.U32(0));
    raw.Height = static_cast<std::int32_t>(fields.U32(4));
    raw.Planes = fields.U16(8);
    header.BitsPerPixel = static_cast<int>(fields.U16(10));
    header.Compression = fields.U32(12);
    const std::uint32_t imageSize = fields.U32(16);
    const auto xDensity = static_cast<std::int32_t>(fields.U32(20));
    const auto yDensity = static_cast<std::int32_t>(fields.U32(24));
    raw.ColorsUsed = fields.U32(28);
    if (imageSize > raw.Available) {
        Invalid("the image is larger than the file");
    }
    if (xDensity > 0 && yDensity > 0 &&
        (xDensity / yDensity > MaxDensityRatio || yDensity / xDensity > MaxDensityRatio)) {
        Invalid("the pixel density is absurd");
    }
}

void CheckGeometry(const RawHeader& raw, Header& header) {
    if (raw.Planes != 1) {
        Invalid("the plane count is not 1");
    }
    if (raw.Width <= 0 || raw.Height == 0) {
        Invalid("the width or height is not positive");
    }
    // A top-down height of -2^31 has no positive counterpart in 32 bits.
    if (raw.Height < -INT32_MAX) {
        Invalid("the height is out of range");
    }
    header.TopDown = raw.Height < 0;
    header.Width = static_cast<int>(raw.Width);
    header.Height = static_cast<int>(raw.Height < 0 ? -raw.Height : raw.Height);
    const int bits = header.BitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        Invalid("unsupported bit count");
    }
}

// Checks the compression against the bit count and reads the bit-field masks, which
// follow a short header in the file; returns where the colour table starts.
std::int64_t ReadCompression(TStream& stream, const Fields& fields, const RawHeader& raw,
                             Header& header) {
    const int bits = header.BitsPerPixel;
    const bool os2v2 = raw.HeaderSize == Os2V2HeaderSize || raw.HeaderSize == Os2V2ShortHeaderSize;
    const std::int64_t headerEnd = FileHeaderSize + raw.HeaderSize;
    switch (header.Compression) {
        case BI_RGB:
            return headerEnd;
        case BI_RLE8:
        case BI_RLE4:
            if (os2v2 || bits != (header.Compression == BI_RLE8 ? 8 : 4)) {
                Invalid("unsupported compression");
            }
            if (header.TopDown) {
                Invalid("a compressed bitmap cannot be top-down");
            }
            return headerEnd;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS: {
            if (os2v2 || (bits != 16 && bits != 32)) {
                Invalid("unsupported compression");
            }
            std::int64_t tableStart = headerEnd;
            if (raw.HeaderSize >= V2HeaderSize) {
                header.Masks = {fields.U32(36), fields.U32(40), fields.U32(44)};
            } else {
                const int maskBytes = header.Compression == BI_BITFIELDS ? 12 : 16;
                if (headerEnd + maskBytes > raw.Available) {
                    Invalid("the file is too short");
                }
                header.Masks = {stream.ReadUInt32LE(), stream.ReadUInt32LE(),
                                stream.ReadUInt32LE()};
                tableStart += maskBytes;
            }
            CheckMasks(header.Masks, bits);
            header.Compression = BI_BITFIELDS;
            return tableStart;
        }
        default:
            Invalid("unsupported compression");
    }
}

// Reads the colour table from the stream (at tableStart); returns where it ends.
std::int64_t ReadColorTable(TStream& stream, const RawHeader& raw, std::int64_t tableStart,
                            Header& header) {
    const int entrySize = raw.HeaderSize == CoreHeaderSize ? 3 : 4;
    std::int64_t entries = 0;
    if (header.BitsPerPixel <= 8) {
        const std::int64_t maximum = std::int64_t{1} << header.BitsPerPixel;
        if (raw.ColorsUsed > maximum) {
            Invalid("the colour table is too large");
        }
        entries = raw.ColorsUsed == 0 ? maximum : raw.ColorsUsed;
        // The table cannot reach into the pixels; older writers leave out unused entries.
        if (raw.PixelOffset >= tableStart) {
            entries = std::min(entries, (raw.PixelOffset - tableStart) / entrySize);
        }
        if (entries == 0) {
            Invalid("the colour table is empty");
        }
    } else if (raw.ColorsUsed > TPalette::MaxEntries) {
        Invalid("the colour table is too large");
    }
    const std::int64_t tableEnd = tableStart + entries * entrySize;
    if (tableEnd > raw.Available) {
        Invalid("the file is too short");
    }
    std::vector<TPaletteEntry> table(static_cast<std::size_t>(entries));
    for (TPaletteEntry& entry : table) {
        std::uint8_t quad[4] = {};
        stream.ReadBuffer(quad, entrySize);
        entry = {quad[2], quad[1], quad[0], 0};
    }
    header.ColorTable = TPalette(std::move(table));
    return tableEnd;
}

}  // namespace

Header ReadHeader(TStream& stream) {
    const std::int64_t start = stream.Position();
    RawHeader raw = ReadFileHeader(stream);
    std::vector<std::uint8_t> rest(raw.HeaderSize - 4);
    stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
    const Fields fields(std::move(rest));

    Header header;
    if (raw.HeaderSize == CoreHeaderSize) {
        ReadCoreFields(fields, raw, header);
    } else {
        ReadInfoFields(fields, raw, header);
    }
    CheckGeometry(raw, header);
    const std::int64_t tableStart = ReadCompression(stream, fields, raw, header);
    const std::int64_t tableEnd = ReadColorTable(stream, raw, tableStart, header);

    const std::int64_t pixelStart = std::max<std::int64_t>(raw.PixelOffset, tableEnd);
    if (pixelStart > raw.Available) {
        Invalid("the file is too short");
    }
    header.PixelStart = start + pixelStart;
    header.PixelBytes = raw.Available - pixelStart;
    stream.SetPosition(header.PixelStart);
    return header;
}

}  // namespace pixmoor::bmp
