/*
 * Turns a BMP stream into a TBitmap. ReadHeader checks the headers and colour table, TargetFormat
 * picks the format the bitmap keeps, and the picture's size is checked against the bytes left in
 * the stream before the bitmap takes memory. Uncompressed and bit-field rows are then copied or
 * converted one at a time, while RLE data is decoded whole by DecodeRle and written back as
 * indices. Indices in indexed pictures are checked against the colour table's length, and damaged
 * data raises EInvalidGraphic.
 */
#include "platform/BmpReader.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/BmpFormat.h"
#include "platform/BmpHeader.h"
#include "platform/BmpRle.h"
#include "platform/Exceptions.h"
#include "platform/ImageSize.h"
#include "platform/PixelAccess.h"
#include "platform/PixelBudget.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

// Compressed data never unpacks to more than this many pixels per byte in files that
// real encoders write; more would let a tiny file ask for a huge picture.
constexpr std::int64_t MaxRlePixelsPerByte = 255;

[[noreturn]] void Invalid(const char* reason) {
    throw EInvalidGraphic(std::string(texts::InvalidBitmap) + ": " + reason);
}

// One colour channel described by a bit mask, scaled to 8 bits.
class Channel {
public:
    // The maximum is the mask shifted down: 0x07E0 gives shift 5 and maximum 63. A zero mask would
    // make Extract divide by zero.
    explicit Channel(std::uint32_t mask)
        : m_mask(mask), m_shift(std::countr_zero(mask)), m_maximum(mask >> m_shift) {}
    std::uint8_t Extract(std::uint32_t pixel) const {
        const std::uint64_t value = (pixel & m_mask) >> m_shift;
        // Rounds to the nearest 8-bit value: with maximum 63, a value of 32 gives (8160 + 31) / 63
        // = 130, and 63 gives 255.
        return static_cast<std::uint8_t>((value * 255 + m_maximum / 2) / m_maximum);
    }

private:
    std::uint32_t m_mask;
    int m_shift;
    std::uint64_t m_maximum;
};

bool SameMasks(const bmp::Header& header, std::uint32_t red, std::uint32_t green,
               std::uint32_t blue) {
    return header.Masks[0] == red && header.Masks[1] == green && header.Masks[2] == blue;
}

// The pixel format the picture keeps: the file's own where the bitmap has one, else
// 32 bits with the channels moved into place.
TPixelFormat TargetFormat(const bmp::Header& header, bool& viaMasks) {
    // viaMasks is set only when no kept format matches the masks. A 16-bit file without bit fields
    // becomes pf15bit, masks 0xF800/0x07E0/0x001F give pf16bit, and any other masks are converted
    // to 32 bits.
    viaMasks = false;
    const bool fields = header.Compression == bmp::BI_BITFIELDS;
    switch (header.BitsPerPixel) {
        case 1:
            return TPixelFormat::pf1bit;
        case 4:
            return TPixelFormat::pf4bit;
        case 8:
            return TPixelFormat::pf8bit;
        case 16:
            if (!fields || SameMasks(header, 0x7C00, 0x03E0, 0x001F)) {
                return TPixelFormat::pf15bit;
            }
            if (SameMasks(header, 0xF800, 0x07E0, 0x001F)) {
                return TPixelFormat::pf16bit;
            }
            viaMasks = true;
            return TPixelFormat::pf32bit;
        case 24:
            return TPixelFormat::pf24bit;
        default:
            // A 32-bit file without bit fields, or with the default masks, is copied as it stands;
            // any other masks are converted channel by channel.
            viaMasks = fields && !SameMasks(header, 0xFF0000, 0x00FF00, 0x0000FF);
            return TPixelFormat::pf32bit;
    }
}

void CheckIndices(const std::uint8_t* row, int width, int bitsPerPixel, std::size_t colors) {
    for (int x = 0; x < width; ++x) {
        if (ReadIndex(row, x, bitsPerPixel) >= colors) {
            Invalid("a pixel uses a colour beyond the colour table");
        }
    }
}

void ConvertMaskedRow(const std::uint8_t* from, std::uint8_t* to, int width, int bitsPerPixel,
                      const Channel (&channels)[3]) {
    // The pixel is assembled little-endian from its 2 or 4 bytes, so the bytes 0x1F, 0x00 give
    // 0x001F.
    const int bytes = bitsPerPixel / 8;
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = 0;
        for (int b = bytes - 1; b >= 0; --b) {
            pixel = pixel << 8 | from[x * bytes + b];
        }
        WriteColor(to, x, {32, false},
                   RGB(channels[0].Extract(pixel), channels[1].Extract(pixel),
                       channels[2].Extract(pixel)));
    }
}

void ReadUncompressed(TStream& stream, const bmp::Header& header, bool viaMasks, TBitmap& bitmap) {
    const std::int64_t rowBytes = BytesPerScanLine(header.Width, header.BitsPerPixel);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    // Masks stay zero unless the file uses bit fields, so 1 takes a zero mask's place to keep
    // Channel from dividing by zero. These channels are used only when viaMasks is set.
    const Channel channels[3] = {Channel(header.Masks[0] ? header.Masks[0] : 1),
                                 Channel(header.Masks[1] ? header.Masks[1] : 1),
                                 Channel(header.Masks[2] ? header.Masks[2] : 1)};
    const bool indexed = header.BitsPerPixel <= 8;
    for (int fileRow = 0; fileRow < header.Height; ++fileRow) {
        stream.ReadBuffer(row.data(), rowBytes);
        // Bottom-up files store the last row first: with height 3, file row 0 goes to y 2.
        const int y = header.TopDown ? fileRow : header.Height - 1 - fileRow;
        if (indexed) {
            CheckIndices(row.data(), header.Width, header.BitsPerPixel, header.ColorTable.Count());
        }
        if (viaMasks) {
            ConvertMaskedRow(row.data(), bitmap.ScanLine(y), header.Width, header.BitsPerPixel,
                             channels);
        } else {
            // The file's rows are padded to 32 bits like the bitmap's, so one copy moves a whole
            // row with its padding.
            std::memcpy(bitmap.ScanLine(y), row.data(), static_cast<std::size_t>(rowBytes));
        }
    }
}

void ReadCompressed(TStream& stream, const bmp::Header& header, TBitmap& bitmap) {
    // Reads every byte up to the end of the stream. DecodeRle returns Width × Height indices,
    // bottom row first, and ReadHeader never lets a compressed file be top-down, so the rows are
    // always flipped.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(header.PixelBytes));
    stream.ReadBuffer(data.data(), header.PixelBytes);
    const std::vector<std::uint8_t> indices =
        bmp::DecodeRle(data, header.Width, header.Height, header.Compression == bmp::BI_RLE4);
    for (int fileRow = 0; fileRow < header.Height; ++fileRow) {
        const std::uint8_t* from =
            indices.data() + static_cast<std::size_t>(fileRow) * header.Width;
        std::uint8_t* to = bitmap.ScanLine(header.Height - 1 - fileRow);
        for (int x = 0; x < header.Width; ++x) {
            if (from[x] >= header.ColorTable.Count()) {
                Invalid("a pixel uses a colour beyond the colour table");
            }
            WriteIndex(to, x, header.BitsPerPixel, from[x]);
        }
    }
}

}  // namespace

TBitmap ReadBmp(TStream& stream) {
    const bmp::Header header = bmp::ReadHeader(stream);
    bool viaMasks = false;
    const TPixelFormat format = TargetFormat(header, viaMasks);
    TBitmap bitmap;
    // The format is set before the palette, so SetPalette cuts the table to what this format
    // holds.
    bitmap.SetPixelFormat(format);
    if (header.BitsPerPixel <= 8) {
        bitmap.SetPalette(header.ColorTable);
    }
    if (header.Compression == bmp::BI_RGB || header.Compression == bmp::BI_BITFIELDS) {
        // Checked against the file's length before the bitmap takes any memory.
        const std::int64_t rowBytes = BytesPerScanLine(header.Width, header.BitsPerPixel);
        // A width of 10 at 24 bits gives 32-byte rows, so 100 rows need 3200 bytes of pixel data.
        if (!CheckedProduct(rowBytes, header.Height, header.PixelBytes)) {
            Invalid("the pixel data is cut short");
        }
        CheckPictureSize(header.Width, header.Height);
        bitmap.SetSize(header.Width, header.Height);
        ReadUncompressed(stream, header, viaMasks, bitmap);
    } else {
        // Each compressed byte may stand for at most 255 pixels, so 1000 bytes allow a picture of
        // up to 255000 pixels.
        if (!CheckedProduct(header.Width, header.Height, header.PixelBytes * MaxRlePixelsPerByte)) {
            Invalid("the compressed data is too short for the picture");
        }
        CheckPictureSize(header.Width, header.Height);
        bitmap.SetSize(header.Width, header.Height);
        ReadCompressed(stream, header, bitmap);
    }
    return bitmap;
}

}  // namespace pixmoor
