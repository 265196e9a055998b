#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace pixmoor {

// Leaves new bytes as the system hands them out instead of zeroing them: the codecs write
// every byte of a picture they decode, and a file cut short makes them stop before the
// pages they never reach are touched, so those take no memory.
template <class T>
struct TUntouchedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUntouchedAllocator<U>;
    };
    template <class U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
};

// A decoded picture as the codec libraries hand it over: rows top down, four bytes per
// pixel in the order red, green, blue, alpha, no padding.
struct TRgbaPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t, TUntouchedAllocator<std::uint8_t>> Bytes;

    std::uint8_t* Row(int y) { return Bytes.data() + RowBytes() * static_cast<std::size_t>(y); }
    const std::uint8_t* Row(int y) const {
        return Bytes.data() + RowBytes() * static_cast<std::size_t>(y);
    }
    std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * 4; }
};

// Refuses a picture of the size a file claims when it is beyond what the program takes:
// not positive, or beyond the bitmap's cap as an RGBA buffer or as the 24-bit bitmap it
// becomes. Raises EInvalidGraphic "<invalidText>: the picture is too large (W x H)", then
// checks the size as the whole picture's (CheckPictureSize).
void RequirePictureSize(std::int64_t width, std::int64_t height, const std::string& invalidText);

// Room for a picture of the size a file claims, checked by RequirePictureSize first.
TRgbaPixels AllocateRgba(std::int64_t width, std::int64_t height, const std::string& invalidText);

// One channel of a pixel of alpha a drawn on white: its colour by a/255 and white by the
// rest.
inline std::uint8_t OnWhite(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The picture drawn on white into a 24-bit bitmap, as icons are: a pixel of alpha a shows
// its colour by a/255 and white by the rest.
TBitmap DrawnOnWhite(const TRgbaPixels& pixels);
// The same for rows of width * 4 bytes, one after the other, held by a codec library.
TBitmap DrawnOnWhite(const std::uint8_t* rgba, int width, int height);

}  // namespace pixmoor
