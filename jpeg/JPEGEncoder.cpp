#include "jpeg/JPEGEncoder.h"

#include <optional>

#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGDestination.h"

namespace pixmoor::jpeg {

namespace {

// Other formats pass through a 24-bit copy, so an indexed bitmap keeps its palette colours.
std::optional<TBitmap> TwentyFourBitCopy(const TBitmap& bitmap) {
    if (bitmap.BitsPerPixel() == 24) {
        return std::nullopt;
    }
    std::optional<TBitmap> copy(bitmap);
    copy->SetPixelFormat(TPixelFormat::pf24bit);
    return copy;
}

}  // namespace

void EncodeJPEGBitmap(const TBitmap& bitmap, int quality, TStream& target) {
    const std::optional<TBitmap> copy = TwentyFourBitCopy(bitmap);
    const TBitmap& pixels = copy ? *copy : bitmap;

    TJPEGDestination destination(target);
    TCompressor jpeg;
    jpeg_compress_struct& info = jpeg.Info();
    destination.Attach(info);
    info.image_width = static_cast<JDIMENSION>(pixels.Width());
    info.image_height = static_cast<JDIMENSION>(pixels.Height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg.Run([&info, quality] {
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
    });
    // This library's default is the integer DCT; our files are made with the float one.
    info.dct_method = JDCT_FLOAT;

    jpeg.Run([&info] { jpeg_start_compress(&info, TRUE); });
    while (info.next_scanline < info.image_height) {
        // The library only reads the rows it is given.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.ScanLine(static_cast<int>(info.next_scanline)));
        jpeg.Run([&info, &row] { jpeg_write_scanlines(&info, &row, 1); });
    }
    jpeg.Run([&info] { jpeg_finish_compress(&info); });
}

}  // namespace pixmoor::jpeg
