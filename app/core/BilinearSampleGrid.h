#pragma once

#include <cstdint>
#include <vector>

#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace pixmoor {

// The pixels of an upright picture that the bilinear filter reads to make a target of a
// given size, gathered from the stored picture's rows as a decoder passes them: at most
// two rows and two columns per target row and column, however large the picture. The
// stored picture is turned upright by an orientation as Orient turns a bitmap, so a
// photo taken on its side needs its stored rows no more whole than an upright one.
// Resampling the grid gives the very pixels that ResampleBilinear gives for the part
// `within` of the upright picture (a crop, or the whole picture) cut out on its own.
class TBilinearSampleGrid {
public:
    TBilinearSampleGrid(int storedWidth, int storedHeight, int orientation, const TRect& within,
                        int targetWidth, int targetHeight);

    // The stored rows that hold pixels of the grid, from the top down.
    const std::vector<int>& StoredRows() const { return m_storedRows; }
    // Takes the grid's pixels from StoredRows()[index], given as 24-bit pixels.
    void Take(std::size_t index, const std::uint8_t* storedRow);
    // Takes every stored row the grid needs from a started reader that gives rows from the
    // top down (ReadRow(row, bgr) into Width() * 3 bytes).
    template <class TRowReader>
    void TakeRows(TRowReader& reader) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.Width()) * 3);
        for (std::size_t i = 0; i < m_storedRows.size(); ++i) {
            reader.ReadRow(m_storedRows[i], row.data());
            Take(i, row.data());
        }
    }

    // Fills Target (sized by the caller) from the grid, reporting as ResampleBilinear does.
    void Resample(TBitmap& Target, TResampleProgress& progress) const;

private:
    // The grid's line (a row, or a column when the orientation swaps the sides) that
    // each stored row fills, in StoredRows' order.
    std::vector<int> m_storedRows;
    std::vector<int> m_lines;
    // Where each pixel of a line lies in its stored row.
    std::vector<int> m_storedColumns;
    bool m_linesAreColumns = false;

    std::vector<TAxisSample> m_rows;
    std::vector<TAxisSample> m_columns;
    TBitmap m_grid;
};

}  // namespace pixmoor
