#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"

namespace pixmoor {

// A part of a picture in its pixels, whose edges may fall inside pixels.
struct TSourceWindow {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// Averages, for every target pixel, exactly the source area it covers, partly covered
// pixels by the part they give. It works one target row at a time and one axis after the
// other: each source row the target row covers is first shrunk to the target's width,
// then those rows are weighed together. Pixels are bytesPerPixel bytes, 3 or 4, each
// averaged on its own.
class TAreaFilter {
public:
    TAreaFilter(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                int bytesPerPixel);
    // The same for the window of the source alone, which must lie inside it.
    TAreaFilter(int sourceWidth, int sourceHeight, const TSourceWindow& window, int targetWidth,
                int targetHeight, int bytesPerPixel);

    // The source rows that target row y covers: from FirstSourceRow to LastSourceRow;
    // the same for the source columns of target column x.
    int FirstSourceRow(int y) const { return m_rows.First(y); }
    int LastSourceRow(int y) const { return m_rows.Last(y); }
    int FirstSourceColumn(int x) const { return m_columns.First(x); }
    int LastSourceColumn(int x) const { return m_columns.Last(x); }

    // Target row y, from the source rows that sourceRow gives by their number.
    void ResampleRow(int y, const std::function<const std::uint8_t*(int)>& sourceRow,
                     std::uint8_t* target) {
        ResampleColumns(y, sourceRow, target, 0, m_targetWidth);
    }
    // The same for the target columns from firstColumn up to (not including) endColumn
    // only; the row's other pixels are left as they were.
    void ResampleColumns(int y, const std::function<const std::uint8_t*(int)>& sourceRow,
                         std::uint8_t* target, int firstColumn, int endColumn);

private:
    struct TCoverage {
        int Source;
        double Weight;
    };
    // For every target position of one axis, the source positions its area covers and how
    // much of each, the weights of one target position summing to 1.
    struct TAxis {
        std::vector<TCoverage> Parts;
        std::vector<std::size_t> Starts;  // target position t owns Parts[Starts[t]..Starts[t+1])

        // The axis from start over length source positions.
        TAxis(int sourceSize, double start, double length, int targetSize);
        int First(int t) const { return Parts[Starts[static_cast<std::size_t>(t)]].Source; }
        int Last(int t) const { return Parts[Starts[static_cast<std::size_t>(t) + 1] - 1].Source; }
    };

    template <std::size_t PixelBytes>
    void AddRow(const std::uint8_t* source, float rowWeight, int firstColumn, int endColumn);

    TAxis m_columns;
    TAxis m_rows;
    int m_targetWidth;
    int m_bytesPerPixel;
    // The weighed sums of the target row at hand, a float per channel: off by well under a
    // hundredth of a level even where a target pixel covers a hundred source rows.
    std::vector<float> m_sum;
    // The column parts' weights, as the sums take them.
    std::vector<float> m_columnWeights;
};

// Shrinks Source into Target (whose size the caller has set) with TAreaFilter. Unlike the
// bilinear filter, which samples 2 x 2 source pixels however far it shrinks, every source
// pixel counts, so fine detail turns into its average colour instead of moire and jagged
// edges. Both end up at 24 bits per pixel; Source is otherwise unchanged. Refuses what
// CheckResampleSizes refuses.
void ResampleArea(TBitmap& Source, TBitmap& Target, TResampleProgress& progress);
// The same for the window of Source alone.
void ResampleArea(TBitmap& Source, const TSourceWindow& window, TBitmap& Target,
                  TResampleProgress& progress);

}  // namespace pixmoor
