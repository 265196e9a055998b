#include "jpeg/JPEGDecoder.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "jpeg/CmykConversion.h"
#include "jpeg/EJPEG.h"
#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGSource.h"
#include "platform/Format.h"
#include "platform/PixelBudget.h"

namespace pixmoor::jpeg {

namespace {

constexpr int QuantizedColors = 236;
// What the library may allocate for itself (whole-image coefficient and quantizer
// buffers) on top of the bitmap; a hostile header cannot make it take more.
constexpr std::size_t LibraryMemoryLimit = std::size_t{1} << 30;
// The most pixels one byte of Huffman-coded data can describe: every scan codes each block
// of its component with at least one bit, and a block of a component sampled at a quarter
// of the largest factor covers 32 x 32 pixels. Arithmetic coding has no such floor.
constexpr std::int64_t MaxPixelsPerHuffmanByte = 8 * 32 * 32;

// A file cut short is decoded around (the rest of the picture is grey), but one that ends
// far before its stated size could even be described would only make the bitmap take
// memory for grey: such a file is refused before anything is allocated.
void RequireDataForPixels(const jpeg_decompress_struct& info, std::size_t fileBytes) {
    const std::int64_t pixels = std::int64_t{info.image_width} * info.image_height;
    if (info.arith_code ||
        DataCanFill(pixels, static_cast<std::int64_t>(fileBytes), MaxPixelsPerHuffmanByte)) {
        return;
    }
    throw EInvalidGraphic(Format(
        "JPEG file too short for its size: %zu bytes cannot hold a %u x %u picture", fileBytes,
        static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height)));
}

// The library refuses a picture whose whole-image buffers (a progressive file keeps every
// coefficient) exceed its memory cap with "Backing store not supported", which names
// neither the cause nor the size.
void StartDecompress(TDecompressor& jpeg) {
    jpeg_decompress_struct& info = jpeg.Info();
    try {
        jpeg.Run([&info] { jpeg_start_decompress(&info); });
    } catch (const EJPEG& error) {
        if (error.Code() != JERR_NO_BACKING_STORE) {
            throw;
        }
        throw EInvalidGraphic(Format(
            "A %u x %u %sJPEG picture needs more memory than the %zu MiB its decoder may "
            "take",
            static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height),
            info.progressive_mode ? "progressive " : "", LibraryMemoryLimit >> 20));
    }
}

void Configure(jpeg_decompress_struct& info, bool eightBitOutput) {
    info.scale_num = 1;
    info.scale_denom = 1;
    info.do_block_smoothing = TRUE;
    // This library's default is the integer DCT; our pictures are decoded with the float one.
    info.dct_method = JDCT_FLOAT;
    if (info.out_color_space == JCS_CMYK) {
        return;
    }
    // Colour output in the bitmap's own byte order; a colour space the library cannot
    // turn into it is refused by the library when decoding starts.
    if (info.out_color_space != JCS_GRAYSCALE) {
        info.out_color_space = JCS_EXT_BGR;
    }
    if (eightBitOutput || info.out_color_space == JCS_GRAYSCALE) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = QuantizedColors;
    }
}

TPalette PaletteFromColorMap(const jpeg_decompress_struct& info) {
    const bool gray = info.out_color_space == JCS_GRAYSCALE;
    std::vector<TPaletteEntry> entries(static_cast<std::size_t>(info.actual_number_of_colors));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JSAMPLE first = info.colormap[0][i];
        entries[i] = gray ? TPaletteEntry{first, first, first, 0}
                          : TPaletteEntry{info.colormap[2][i], info.colormap[1][i], first, 0};
    }
    return TPalette(std::move(entries));
}

void ReadRows(TDecompressor& jpeg, TBitmap& bitmap) {
    jpeg_decompress_struct& info = jpeg.Info();
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.ScanLine(static_cast<int>(info.output_scanline));
        jpeg.Run([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
    }
}

// Four samples per pixel do not fit the 24-bit rows, so they pass through a row of their
// own and are converted.
void ReadCmykRows(TDecompressor& jpeg, TBitmap& bitmap) {
    jpeg_decompress_struct& info = jpeg.Info();
    std::vector<JSAMPLE> samples(static_cast<std::size_t>(info.output_width) * 4);
    JSAMPROW row = samples.data();
    const bool inverted = info.saw_Adobe_marker != FALSE;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        jpeg.Run([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
        CmykRowToBgr(samples.data(), bitmap.ScanLine(y), bitmap.Width(), inverted);
    }
}

}  // namespace

TJPEGDecoded DecodeJPEGBitmap(std::span<const std::uint8_t> bytes, bool eightBitOutput) {
    TJPEGSource source(bytes);
    TDecompressor jpeg;
    jpeg.LimitMemory(LibraryMemoryLimit);
    jpeg_decompress_struct& info = jpeg.Info();
    source.Attach(info);
    jpeg.Run([&info] { jpeg_read_header(&info, TRUE); });
    RequirePixelBudget(info.image_width, info.image_height);
    RequireDataForPixels(info, bytes.size());
    Configure(info, eightBitOutput);
    jpeg.Run([&info] { jpeg_calc_output_dimensions(&info); });

    // Sized before decoding starts, so that a header claiming a huge picture is refused
    // by the bitmap's own limit before the library allocates for it.
    TBitmap bitmap;
    bitmap.SetPixelFormat(info.quantize_colors ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
    // Every row is written below, also when the file ends early.
    bitmap.SetSizeForOverwrite(static_cast<int>(info.output_width),
                               static_cast<int>(info.output_height));

    StartDecompress(jpeg);
    if (info.colormap != nullptr) {
        bitmap.SetPalette(PaletteFromColorMap(info));
    }
    if (info.out_color_space == JCS_CMYK) {
        ReadCmykRows(jpeg, bitmap);
    } else {
        ReadRows(jpeg, bitmap);
    }
    jpeg.Run([&info] { jpeg_finish_decompress(&info); });
    bitmap.Modify();
    return {std::move(bitmap), jpeg.FirstWarning()};
}

}  // namespace pixmoor::jpeg
