#pragma once

#include <cstdint>
#include <functional>

namespace pixmoor {

// The most pixels one picture may have. Every reader checks the size a file states
// against it before it allocates for the pixels, so that a file of a few bytes cannot make
// the program take gigabytes or minutes. The default, 2^26 = 67,108,864 pixels (8192 x
// 8192, or any 64-megapixel photo), lies under PIL's MAX_IMAGE_PIXELS (89,478,485) and at
// half ImageMagick's default area limit (128 megapixels): at four bytes a pixel and the
// few copies a conversion holds at once, such a picture stays well under a gigabyte.
inline constexpr std::int64_t DefaultPixelBudget = std::int64_t{1} << 26;

// A picture up to this size (4 MB at a byte a pixel) is allocated before its data is
// seen, as readers have always done: pixels that a file cut short does not reach keep a
// fill value. A larger one needs a file that could fill it (DataCanFill).
inline constexpr std::int64_t PixelsAllocatedUnchecked = std::int64_t{1} << 22;

// Whether `bytes` of coded data could give `pixels` at the format's densest coding of
// `maxPixelsPerByte` pixels a byte; always true up to PixelsAllocatedUnchecked. A file
// that ends long before its stated size then takes no memory for pixels it never holds.
bool DataCanFill(std::int64_t pixels, std::int64_t bytes, std::int64_t maxPixelsPerByte);

// Process-wide, like the display depth: set at start-up, before any picture is read.
std::int64_t PixelBudget();
void SetPixelBudget(std::int64_t pixels);

// Raises EInvalidGraphic "A W x H picture has more pixels than the N allowed" for a size
// over the budget (or with a negative side). For any part of a file that becomes pixels:
// a frame, an icon's image, a bitmap inside a metafile.
void RequirePixelBudget(std::int64_t width, std::int64_t height);

// The size of the whole picture as its header states it, before any pixel is decoded:
// RequirePixelBudget, then the check the caller on this thread has in place, if any.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// While one lives, CheckPictureSize on this thread also asks it about the stated size;
// it raises to refuse. The conversion uses it to refuse, from the header, a picture that
// could never become an avatar. Watches nest; the innermost one is asked.
class TPictureSizeWatch {
public:
    using TCheck = std::function<void(std::int64_t width, std::int64_t height)>;
    explicit TPictureSizeWatch(TCheck check);
    ~TPictureSizeWatch();
    TPictureSizeWatch(const TPictureSizeWatch&) = delete;
    TPictureSizeWatch& operator=(const TPictureSizeWatch&) = delete;

private:
    friend void CheckPictureSize(std::int64_t width, std::int64_t height);
    TCheck m_check;
    TPictureSizeWatch* m_outer;
};

}  // namespace pixmoor
