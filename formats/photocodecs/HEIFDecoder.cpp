/*
 * Decodes the primary picture of a HEIF file through libheif into a bitmap that keeps alpha.
 * DecodeHEIF starts libheif once per process and reads the file in place. It checks the primary
 * image's declared size before any decoding. It then decodes to interleaved RGBA and copies the
 * rows into a buffer of its own, which KeepingAlpha turns into the bitmap. Each libheif object is
 * held by a THeifPointer, so it is released on every path, including when Check throws.
 */
#include "formats/photocodecs/HEIFDecoder.h"

#include <libheif/heif.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "formats/DecodedGraphic.h"
#include "formats/RgbaPixels.h"
#include "platform/ImageSize.h"

namespace pixmoor {

namespace {

constexpr const char* Name = "HEIC";
constexpr int RgbaBytes = 4;

// A single deleter serves all four libheif types; overload resolution picks the release call that
// matches the pointer's type.
struct THeifFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
    void operator()(heif_image* image) const { heif_image_release(image); }
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
template <class T>
using THeifPointer = std::unique_ptr<T, THeifFree>;

void Check(const heif_error& error) {
    if (error.code != heif_error_Ok) {
        RefuseImage(Name, error.message);
    }
}

// libheif wants to be started once per process before its decoders are used; it stays
// started until the process ends.
void StartLibheif() {
    static std::once_flag started;
    std::call_once(started, [] { heif_init(nullptr); });
}

// libheif caps a picture by the side of a square; ours is the one whose RGBA fills the cap.
int MaximumSquareSide() {
    // For example, a cap of 400,000,000 bytes gives 100,000,000 pixels, and the truncated square
    // root gives a side of 10,000.
    return static_cast<int>(std::sqrt(static_cast<double>(MaxBitmapBytes / RgbaBytes)));
}

}  // namespace

TBitmap DecodeHEIF(std::span<const std::uint8_t> file, bool autoOrient) {
    StartLibheif();
    const THeifPointer<heif_context> context(heif_context_alloc());
    heif_context_set_maximum_image_size_limit(context.get(), MaximumSquareSide());
    // libheif reads the file's bytes without copying them, so they must outlive the context; this
    // holds because the context is freed when this call ends.
    Check(heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(),
                                                     nullptr));
    heif_image_handle* primary = nullptr;
    Check(heif_context_get_primary_image_handle(context.get(), &primary));
    const THeifPointer<heif_image_handle> handle(primary);
    // The declared (ispe) size is checked here, before heif_decode_image allocates any planes.
    RequirePictureSize(heif_image_handle_get_ispe_width(handle.get()),
                       heif_image_handle_get_ispe_height(handle.get()), InvalidImageText(Name));

    const THeifPointer<heif_decoding_options> options(heif_decoding_options_alloc());
    // When transformations are applied, a rotation can swap the sides, so the buffer is sized from
    // the decoded image rather than from ispe.
    options->ignore_transformations = autoOrient ? 0 : 1;
    heif_image* decoded = nullptr;
    Check(heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                            heif_chroma_interleaved_RGBA, options.get()));
    const THeifPointer<heif_image> image(decoded);

    TRgbaPixels pixels = AllocateRgba(heif_image_get_width(image.get(), heif_channel_interleaved),
                                      heif_image_get_height(image.get(), heif_channel_interleaved),
                                      InvalidImageText(Name));
    int stride = 0;
    const std::uint8_t* plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // A null plane, or a stride shorter than one RGBA row, would make the row copies below read
    // past the plane.
    if (plane == nullptr || stride < static_cast<int>(pixels.RowBytes())) {
        RefuseImage(Name, "the decoded picture has no pixels");
    }
    for (int y = 0; y < pixels.Height; ++y) {
        // The rows are copied one at a time because the plane's stride may include padding beyond
        // RowBytes; the size_t product avoids int overflow.
        std::memcpy(pixels.Row(y), plane + static_cast<std::size_t>(stride) * y, pixels.RowBytes());
    }
    return KeepingAlpha(pixels);
}

}  // namespace pixmoor
