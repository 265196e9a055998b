#pragma once

#include <cstdint>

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

// One target row of 24-bit pixels from its upper and lower source rows. fy is the
// fraction of the row position (0..65535): the upper row weighs 65536 - fy, the lower
// fy + 1, so the four weights of a pixel always sum to 65537 and a uniform area keeps its
// value. A one-column source takes its only column as the right neighbour.
void ResampleRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                 int sourceWidth, std::uint8_t* target, int targetWidth, std::uint32_t xStep);
// The same for pixels of four bytes, each weighed as the three of ResampleRow are, and
// only for the target columns from firstColumn up to (not including) endColumn.
void ResampleRgbaColumns(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                         int sourceWidth, std::uint8_t* target, int firstColumn, int endColumn,
                         std::uint32_t xStep);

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

// Refuses what no resampler can do: EInvalidGraphic for an empty source or a target
// without rows or columns, ERangeError for a source wider or taller than 65,536 pixels.
void CheckResampleSizes(const TBitmap& Source, const TBitmap& Target);
void CheckResampleSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// Shrinks Source into Target (whose size the caller has set) with the bilinear filter.
// Both end up at 24 bits per pixel; Source is otherwise unchanged. Raises
// EInvalidGraphic for a target without rows or columns and ERangeError for a source
// wider or taller than 65,536 pixels, which 16.16 positions cannot address.
void ResampleBilinear(TBitmap& Source, TBitmap& Target, TResampleProgress& progress);

}  // namespace pixmoor
