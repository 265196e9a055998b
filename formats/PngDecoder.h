#pragma once

#include <spng.h>

#include <cstddef>
#include <memory>

namespace pixmoor {

// What every decode of a PNG file shares, whole or row by row: a libspng decoder with this
// program's bounds, the refusals of its header, and its failures in the program's words.

inline constexpr const char* PngFormatName = "PNG";

struct TSpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using TSpngContext = std::unique_ptr<spng_ctx, TSpngFree>;

// A decoder that skips text and other ancillary chunks within bounds on their size.
TSpngContext NewPngDecoder();

// Raises EInvalidGraphic "PNG image is not valid: <libspng's reason>" for a failure.
void CheckPng(int result);

// Reads the header of the file the decoder reads, fileBytes long, and refuses a picture
// beyond the program's bounds (RequirePictureSize) or whose file ends long before its
// rows, before room is made for them.
spng_ihdr ReadPngHeader(spng_ctx* context, std::size_t fileBytes);

// Refuses a picture whose decoded RGBA size differs from rgbaBytes, the room made for it.
void RequireRgbaBytes(spng_ctx* context, std::size_t rgbaBytes);

// How the program decodes: eight bits of red, green, blue and alpha a pixel, transparency
// of a tRNS chunk as alpha, gamma and colour profiles left alone.
inline constexpr spng_format PngPixelFormat = SPNG_FMT_RGBA8;
inline constexpr int PngDecodeFlags = SPNG_DECODE_TRNS;

}  // namespace pixmoor
