/*
 * Reads just the header of bytes in memory through a short-lived decompressor and source, and
 * copies size, component count, stored colour space and progressive flag into a TJPEGHeader.
 */
#include "jpeg/JPEGHeader.h"

#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGSource.h"

namespace pixmoor {

TJPEGHeader ReadJPEGHeaderFields(std::span<const std::uint8_t> bytes) {
    jpeg::TJPEGSource source(bytes);
    jpeg::TDecompressor jpeg;
    jpeg_decompress_struct& info = jpeg.Info();
    source.Attach(info);
    jpeg.Run([&info] { jpeg_read_header(&info, TRUE); });
    TJPEGHeader header;
    header.Width = static_cast<int>(info.image_width);
    header.Height = static_cast<int>(info.image_height);
    header.Components = info.num_components;
    // Tests the file's own colour space, not the output space chosen later for decoding.
    header.Grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    header.Progressive = info.progressive_mode != FALSE;
    return header;
}

}  // namespace pixmoor
