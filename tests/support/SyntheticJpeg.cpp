/*
 * Writes test JPEGs with libjpeg from a picture made row by row: smooth gradients plus noise from
 * TextureHash, so that every channel and every position differs. WriteSyntheticJpeg turns a
 * TJpegShape into compressor settings and, when asked, writes an EXIF orientation segment. It then
 * feeds the encoder one reused row buffer per scanline.
 */
#include "tests/support/SyntheticJpeg.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/support/TextureHash.h"

namespace pixmoor::test {

namespace {

std::uint8_t Clamped(int value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void MakeRow(std::vector<JSAMPLE>& row, int y, int width, int height, int components) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t noise =
            TextureHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        // The gradients rise with position: for width 100, x 50 gives shadeX 127, and because x
        // never reaches width, shadeX stays below 255.
        const int shadeX = x * 255 / width;
        const int shadeY = y * 255 / height;
        // The low five bits give a texture of -16 to 15; the third sample takes bits 8 to 11 as -8
        // to 7; the fourth sample has no noise.
        const int texture = static_cast<int>(noise & 31) - 16;
        const std::array<int, 4> samples{shadeX + texture, (shadeX + shadeY) / 2 - texture,
                                         255 - shadeY + static_cast<int>(noise >> 8 & 15) - 8,
                                         (shadeX + 2 * shadeY) / 3};
        JSAMPLE* pixel = &row[static_cast<std::size_t>(x * components)];
        // Only the first components samples are used: gray takes the first, RGB the first three,
        // and CMYK and YCCK all four.
        for (int c = 0; c < components; ++c) {
            pixel[c] = Clamped(samples[static_cast<std::size_t>(c)]);
        }
    }
}

// "Exif\0\0", a little-endian TIFF header and one IFD entry: the orientation as a SHORT.
std::vector<JOCTET> ExifBlock(int orientation) {
    return {'E',  'x',  'i',  'f',  0,
            0,    'I',  'I',  0x2A, 0,
            0x08, 0,    0,    0,    0x01,
            0,    0x12, 0x01, 0x03, 0,
            0x01, 0,    0,    0,    static_cast<JOCTET>(orientation),
            0,    0,    0,    0,    0,
            0,    0};
}

// Never taken with the shapes above; nothing may unwind through the library's frames, so
// a failure stops the program loudly.
[[noreturn]] void Fail(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "synthetic JPEG: %s\n", message);
    std::abort();
}

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void WriteSyntheticJpeg(const std::filesystem::path& file, int width, int height,
                        const TJpegShape& shape) {
    const std::unique_ptr<std::FILE, TFileCloser> output(std::fopen(file.c_str(), "wb"));
    if (!output) {
        throw std::runtime_error("cannot create " + file.string());
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = Fail;
    jpeg_create_compress(&info);
    // Declared after the file's owner, so the compressor is destroyed before the file is closed.
    const std::unique_ptr<jpeg_compress_struct, void (*)(jpeg_compress_struct*)> destroy(
        &info, jpeg_destroy_compress);
    jpeg_stdio_dest(&info, output.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const bool fourComponents = shape.Cmyk || shape.Ycck;
    info.input_components = shape.Grayscale ? 1 : fourComponents ? 4 : 3;
    info.in_color_space = shape.Grayscale ? JCS_GRAYSCALE : fourComponents ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after that is set, and the sampling
    // factors set below must come after it because it resets them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, shape.Quality, TRUE);
    if (shape.Ycck) {
        // With CMYK input, this stores the four components as YCCK.
        jpeg_set_colorspace(&info, JCS_YCCK);
    }
    if (!shape.Grayscale) {
        info.comp_info[0].h_samp_factor = shape.LumaH;
        info.comp_info[0].v_samp_factor = shape.LumaV;
    }
    info.restart_in_rows = shape.RestartRows;
    if (shape.Progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    // Markers go after jpeg_start_compress and before the first scanline, which is where libjpeg
    // accepts them; JPEG_APP0 + 1 is the APP1 segment.
    if (shape.Orientation != 0) {
        const std::vector<JOCTET> exif = ExifBlock(shape.Orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    // One row buffer is refilled for every scanline, so memory stays at one row whatever the
    // height.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * info.input_components));
    JSAMPROW rows[] = {row.data()};
    for (int y = 0; y < height; ++y) {
        MakeRow(row, y, width, height, info.input_components);
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
}

}  // namespace pixmoor::test
