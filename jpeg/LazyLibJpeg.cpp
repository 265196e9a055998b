// libjpeg-turbo's functions as pixmoor-cli calls them: each loads the library on the first
// call into it (TLazyLibrary) instead of the loader at start. Built hidden, so that the
// libraries of the modules the program loads still call libjpeg itself.
#include "jpeg/LibJpeg.h"
#include "platform/LazyLibrary.h"

namespace {

// One shared handle, named by its library file name and a label for the pictures it serves, that
// every wrapper below loads through.
constexpr pixmoor::TLazyLibrary LibJpeg{"libjpeg.so.62", "JPEG pictures"};

}  // namespace

using pixmoor::LazyFunction;

extern "C" {

// Each wrapper looks the symbol up by the string it passes, so that string must spell the same
// exported name as the function it stands for.
jpeg_error_mgr* jpeg_std_error(jpeg_error_mgr* err) {
    return LazyFunction<jpeg_std_error>(LibJpeg, "jpeg_std_error")(err);
}

// The version and struct size go through unchanged, so the library checks them against its own
// header.
void jpeg_CreateCompress(j_compress_ptr cinfo, int version, size_t structsize) {
    LazyFunction<jpeg_CreateCompress>(LibJpeg, "jpeg_CreateCompress")(cinfo, version, structsize);
}

// As with compression, the caller's version and struct size go through as given, so the library
// can refuse a mismatched header.
void jpeg_CreateDecompress(j_decompress_ptr cinfo, int version, size_t structsize) {
    LazyFunction<jpeg_CreateDecompress>(LibJpeg, "jpeg_CreateDecompress")(cinfo, version,
                                                                          structsize);
}

// Used for both the compress and decompress objects through their common part.
void jpeg_destroy(j_common_ptr cinfo) {
    LazyFunction<jpeg_destroy>(LibJpeg, "jpeg_destroy")(cinfo);
}

void jpeg_set_defaults(j_compress_ptr cinfo) {
    LazyFunction<jpeg_set_defaults>(LibJpeg, "jpeg_set_defaults")(cinfo);
}

void jpeg_set_quality(j_compress_ptr cinfo, int quality, boolean force_baseline) {
    LazyFunction<jpeg_set_quality>(LibJpeg, "jpeg_set_quality")(cinfo, quality, force_baseline);
}

void jpeg_start_compress(j_compress_ptr cinfo, boolean write_all_tables) {
    LazyFunction<jpeg_start_compress>(LibJpeg, "jpeg_start_compress")(cinfo, write_all_tables);
}

JDIMENSION jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION num_lines) {
    return LazyFunction<jpeg_write_scanlines>(LibJpeg, "jpeg_write_scanlines")(cinfo, scanlines,
                                                                               num_lines);
}

void jpeg_finish_compress(j_compress_ptr cinfo) {
    LazyFunction<jpeg_finish_compress>(LibJpeg, "jpeg_finish_compress")(cinfo);
}

// The result tells a picture apart from a file with only tables; callers here pass TRUE.
int jpeg_read_header(j_decompress_ptr cinfo, boolean require_image) {
    return LazyFunction<jpeg_read_header>(LibJpeg, "jpeg_read_header")(cinfo, require_image);
}

// TJPEGRowReader asks for APP1 here before reading the header.
void jpeg_save_markers(j_decompress_ptr cinfo, int marker_code, unsigned int length_limit) {
    LazyFunction<jpeg_save_markers>(LibJpeg, "jpeg_save_markers")(cinfo, marker_code, length_limit);
}

// Called again after a scale change, so the output size stays current before decompression starts.
void jpeg_calc_output_dimensions(j_decompress_ptr cinfo) {
    LazyFunction<jpeg_calc_output_dimensions>(LibJpeg, "jpeg_calc_output_dimensions")(cinfo);
}

boolean jpeg_start_decompress(j_decompress_ptr cinfo) {
    return LazyFunction<jpeg_start_decompress>(LibJpeg, "jpeg_start_decompress")(cinfo);
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION max_lines) {
    return LazyFunction<jpeg_read_scanlines>(LibJpeg, "jpeg_read_scanlines")(cinfo, scanlines,
                                                                             max_lines);
}

// Returns the number of rows actually skipped; TJPEGRowReader uses this in place of decoding rows
// it drops.
JDIMENSION jpeg_skip_scanlines(j_decompress_ptr cinfo, JDIMENSION num_lines) {
    return LazyFunction<jpeg_skip_scanlines>(LibJpeg, "jpeg_skip_scanlines")(cinfo, num_lines);
}

boolean jpeg_finish_decompress(j_decompress_ptr cinfo) {
    return LazyFunction<jpeg_finish_decompress>(LibJpeg, "jpeg_finish_decompress")(cinfo);
}

// Called by the library itself, through the source manager, once it is loaded.
boolean jpeg_resync_to_restart(j_decompress_ptr cinfo, int desired) {
    // TJPEGSource stores this wrapper's address in its source manager, so the library reaches its
    // own function through here.
    return LazyFunction<jpeg_resync_to_restart>(LibJpeg, "jpeg_resync_to_restart")(cinfo, desired);
}

}  // extern "C"
