#include "jpeg/JPEGDecoder.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "jpeg/CmykConversion.h"
#include "jpeg/DecodeChecks.h"
#include "jpeg/DecodeSettings.h"
#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGSource.h"
#include "platform/PixelBudget.h"

namespace pixmoor::jpeg {

namespace {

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
    ConfigureDecoding(info, eightBitOutput);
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
