// libspng's functions as pixmoor-cli calls them: each loads the library on the first call
// into it (TLazyLibrary) instead of the loader at start. Built hidden, like
// jpeg/LazyLibJpeg.cpp.
#include <spng.h>

#include "platform/LazyLibrary.h"

namespace {

// Every wrapper below passes this one library object, so all of these functions come from the file
// named here.
constexpr pixmoor::TLazyLibrary LibSpng{"libspng.so.0", "PNG pictures"};

}  // namespace

using pixmoor::LazyFunction;

extern "C" {

// Each wrapper keeps the name, signature and C linkage that spng.h declares, so callers written
// against libspng call it unchanged. It gives LazyFunction the function and its exported symbol
// name, then calls what comes back with its own arguments.
spng_ctx* spng_ctx_new(int flags) {
    return LazyFunction<spng_ctx_new>(LibSpng, "spng_ctx_new")(flags);
}

// There is no result to pass back, so the looked-up function is called only for its effect.
void spng_ctx_free(spng_ctx* ctx) {
    LazyFunction<spng_ctx_free>(LibSpng, "spng_ctx_free")(ctx);
}

int spng_set_png_buffer(spng_ctx* ctx, const void* buf, size_t size) {
    return LazyFunction<spng_set_png_buffer>(LibSpng, "spng_set_png_buffer")(ctx, buf, size);
}

int spng_set_png_stream(spng_ctx* ctx, spng_rw_fn* rw_func, void* user) {
    return LazyFunction<spng_set_png_stream>(LibSpng, "spng_set_png_stream")(ctx, rw_func, user);
}

int spng_set_chunk_limits(spng_ctx* ctx, size_t chunk_size, size_t cache_size) {
    return LazyFunction<spng_set_chunk_limits>(LibSpng, "spng_set_chunk_limits")(ctx, chunk_size,
                                                                                 cache_size);
}

int spng_get_ihdr(spng_ctx* ctx, spng_ihdr* ihdr) {
    return LazyFunction<spng_get_ihdr>(LibSpng, "spng_get_ihdr")(ctx, ihdr);
}

int spng_get_trns(spng_ctx* ctx, spng_trns* trns) {
    return LazyFunction<spng_get_trns>(LibSpng, "spng_get_trns")(ctx, trns);
}

int spng_decoded_image_size(spng_ctx* ctx, int fmt, size_t* len) {
    return LazyFunction<spng_decoded_image_size>(LibSpng, "spng_decoded_image_size")(ctx, fmt, len);
}

// out and len are passed through as given; sizing the buffer, as spng_decoded_image_size does for
// the same fmt, is left to the caller.
int spng_decode_image(spng_ctx* ctx, void* out, size_t len, int fmt, int flags) {
    return LazyFunction<spng_decode_image>(LibSpng, "spng_decode_image")(ctx, out, len, fmt, flags);
}

int spng_decode_row(spng_ctx* ctx, void* out, size_t len) {
    return LazyFunction<spng_decode_row>(LibSpng, "spng_decode_row")(ctx, out, len);
}

int spng_set_option(spng_ctx* ctx, enum spng_option option, int value) {
    return LazyFunction<spng_set_option>(LibSpng, "spng_set_option")(ctx, option, value);
}

int spng_set_ihdr(spng_ctx* ctx, spng_ihdr* ihdr) {
    return LazyFunction<spng_set_ihdr>(LibSpng, "spng_set_ihdr")(ctx, ihdr);
}

int spng_set_plte(spng_ctx* ctx, spng_plte* plte) {
    return LazyFunction<spng_set_plte>(LibSpng, "spng_set_plte")(ctx, plte);
}

int spng_set_trns(spng_ctx* ctx, spng_trns* trns) {
    return LazyFunction<spng_set_trns>(LibSpng, "spng_set_trns")(ctx, trns);
}

int spng_encode_image(spng_ctx* ctx, const void* img, size_t len, int fmt, int flags) {
    return LazyFunction<spng_encode_image>(LibSpng, "spng_encode_image")(ctx, img, len, fmt, flags);
}

void* spng_get_png_buffer(spng_ctx* ctx, size_t* len, int* error) {
    return LazyFunction<spng_get_png_buffer>(LibSpng, "spng_get_png_buffer")(ctx, len, error);
}

// Goes through the same lookup as the rest, so even turning an error code into text reaches the
// library through LazyFunction.
const char* spng_strerror(int err) {
    return LazyFunction<spng_strerror>(LibSpng, "spng_strerror")(err);
}

}  // extern "C"
