/*
 * Decodes PNG and WebP files with libpng and libwebp into packed top-down RGBA. A refusal is
 * reported as a non-fatal test failure, so the caller gets an empty decoding rather than an
 * exception.
 */
#include "tests/support/OtherDecoders.h"

#include <gtest/gtest.h>
#include <png.h>
#include <webp/decode.h>

namespace pixmoor::test {

TOtherDecoding DecodeWithLibpng(const std::vector<std::uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    TOtherDecoding decoded;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << "libpng refuses the file: " << image.message;
        return decoded;
    }
    // The flags describe the file as stored; they must be read before format is set to the RGBA
    // being asked for.
    decoded.Palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    decoded.Alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE uses the format just set, so the buffer holds four bytes per pixel.
    decoded.Rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, top down.
    if (!png_image_finish_read(&image, nullptr, decoded.Rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng cannot decode the file: " << image.message;
        return {};
    }
    decoded.Width = static_cast<int>(image.width);
    decoded.Height = static_cast<int>(image.height);
    return decoded;
}

TOtherDecoding DecodeWithLibwebp(const std::vector<std::uint8_t>& file) {
    TOtherDecoding decoded;
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) {
        ADD_FAILURE() << "libwebp refuses the file";
        return decoded;
    }
    int width = 0;
    int height = 0;
    std::uint8_t* rgba = WebPDecodeRGBA(file.data(), file.size(), &width, &height);
    if (rgba == nullptr) {
        ADD_FAILURE() << "libwebp cannot decode the file";
        return decoded;
    }
    decoded.Width = width;
    decoded.Height = height;
    decoded.Alpha = features.has_alpha != 0;
    // WebPDecodeRGBA's buffer holds width * height * 4 bytes; it is copied and then freed with
    // WebPFree.
    decoded.Rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    WebPFree(rgba);
    return decoded;
}

}  // namespace pixmoor::test
