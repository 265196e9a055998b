#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Bitmap.h"

namespace pixmoor {

// The 16.16 fixed-point distance between neighbouring target samples, per axis:
// MulDiv(source side - 1, 65536, target side), so the last target sample lies short of
// the last source pixel (no half-pixel offset).
struct TResampleSteps {
    std::uint32_t XStep = 0;
    std::uint32_t YStep = 0;
};
TResampleSteps ResampleSteps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// 16.16 positions address 65,536 pixels per axis, no more.
inline constexpr int MaxResampleSide = 65536;

// Where one target position samples one axis: the source position Near (the upper row or
// the left column) and its neighbour Far, with the 16.16 position's fraction (0..65535).
struct TAxisSample {
    int Near = 0;
    int Far = 0;
    std::uint32_t Fraction = 0;
};

// The samples of targetSide positions, the first at 0 and each next one step further. The
// neighbour of the last source position is that position itself.
std::vector<TAxisSample> AxisSamples(int sourceSide, int targetSide, std::uint32_t step);

// One target row of 24-bit pixels from its upper and lower source rows, one pixel per
// column sample. fy is the fraction of the row position: the upper row weighs 65536 - fy,
// the lower fy + 1, so the four weights of a pixel always sum to 65537 and a uniform area
// keeps its value. With a clear colour (blue, green, red), see TSourceTransparency.
void ResampleRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                 std::span<const TAxisSample> columns, std::uint8_t* target,
                 const std::uint8_t* clear = nullptr);
// The same for pixels of four bytes, each weighed as the three of ResampleRow are. A part
// of a row is a part of the column samples, with target at its first pixel.
void ResampleRgbaRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                     std::span<const TAxisSample> columns, std::uint8_t* target);

// What a running resample reports: the wizard moves its progress bar and keeps the window
// alive through it; headless callers report nowhere.
class TResampleProgress {
public:
    virtual ~TResampleProgress() = default;
    // Before any pixel work; lastRow is the target height - 1.
    virtual void Started(int lastRow) = 0;
    virtual void RowStarting(int row) = 0;
    virtual void RowDone(int row) = 0;
};

class TSilentProgress : public TResampleProgress {
public:
    void Started(int) override {}
    void RowStarting(int) override {}
    void RowDone(int) override {}
};

// Raises EInvalidGraphic "A W x H picture cannot become an avatar within these limits: it
// would be TW x TH pixels".
[[noreturn]] void RefuseAvatarSize(int sourceWidth, int sourceHeight, int targetWidth,
                                   int targetHeight);

// Refuses what no resampler can do: EInvalidGraphic for an empty source or a target
// without rows or columns, ERangeError for a source wider or taller than 65,536 pixels.
void CheckResampleSizes(const TBitmap& Source, const TBitmap& Target);
void CheckResampleSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// Whether the source's pixels of its bottom-left colour stand for transparent ones. A
// transparent GIF holds a colour for its transparent pixels (mostly black) that no viewer
// shows, and a transparent avatar loses its bottom-left colour when saved; blended into the
// visible pixels beside them, that colour would leave a dark rim of specks that are no
// longer the transparent colour. With BottomLeftClear such pixels lend no colour: a target
// pixel that has any of them among its four source pixels takes the average of the
// visible ones by their weights when these cover at least half of it, else the clear
// colour. Target pixels without such a source pixel are made as ever, to the byte.
enum class TSourceTransparency { Opaque, BottomLeftClear };

// Shrinks Source into Target (whose size the caller has set) with the bilinear filter.
// Both end up at 24 bits per pixel; Source is otherwise unchanged. Raises
// EInvalidGraphic for a target without rows or columns and ERangeError for a source
// wider or taller than 65,536 pixels, which 16.16 positions cannot address.
void ResampleBilinear(TBitmap& Source, TBitmap& Target, TResampleProgress& progress,
                      TSourceTransparency transparency);
inline void ResampleBilinear(TBitmap& Source, TBitmap& Target, TResampleProgress& progress) {
    ResampleBilinear(Source, Target, progress, TSourceTransparency::Opaque);
}

// The bilinear filter's rows of Target (24 bits, sized by the caller) from a 24-bit Source
// that may hold only the pixels the samples name: target row y blends Source rows
// rows[y].Near and rows[y].Far, target column x Source columns columns[x].Near and .Far.
void ResampleSamples(const TBitmap& Source, std::span<const TAxisSample> rows,
                     std::span<const TAxisSample> columns, TBitmap& Target,
                     TResampleProgress& progress, const std::uint8_t* clear = nullptr);

}  // namespace pixmoor
