/*
 * Decodes a JPEG file with libjpeg into tightly packed RGB rows. Decode replaces the library's
 * error exit with a longjmp back to its own setjmp, so any fatal libjpeg error becomes an empty
 * result. LibjpegDecode owns the file handle outside that jump frame.
 */
#include "tests/app/wizard/LibjpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace pixmoor::test {

namespace {

// Base is the first member, so the err pointer the library hands to Fail can be cast back to the
// whole ErrorManager to reach Jump.
struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

// This replaces libjpeg's error exit, which must not return. It jumps to Decode's setjmp with the
// value 1.
[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// No C++ object with a destructor lives in this frame: the library leaves it by longjmp.
bool Decode(std::FILE* file, LibjpegPicture& picture) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = Fail;
    // setjmp returns nonzero only when Fail has jumped back. The decompressor is then destroyed
    // before false is returned.
    if (setjmp(errors.Jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Requesting RGB output makes each row exactly width * 3 bytes, which the buffer size and row
    // offsets below assume.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.Width = static_cast<int>(info.output_width);
    picture.Height = static_cast<int>(info.output_height);
    picture.Rgb.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    while (info.output_scanline < info.output_height) {
        // Each scanline is written straight into its place in the buffer. For example, width 10
        // and scanline 2 give offset 60.
        JSAMPROW row =
            picture.Rgb.data() + static_cast<std::size_t>(info.output_scanline) * picture.Width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<LibjpegPicture> LibjpegDecode(const std::filesystem::path& file) {
    // The file is closed by FileCloser on every return, whether or not decoding succeeded.
    const std::unique_ptr<std::FILE, FileCloser> input(std::fopen(file.c_str(), "rb"));
    if (!input) {
        return std::nullopt;
    }
    LibjpegPicture picture;
    if (!Decode(input.get(), picture)) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace pixmoor::test
