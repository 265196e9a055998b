/*
 * Gathers, from the stored picture's rows, just the pixels the bilinear filter reads for one
 * target, then resamples them. The constructor works out the row and column samples of the part
 * `within`, compacts each axis to the distinct source positions those samples name, and maps each
 * grid line to the stored row and stored columns that hold it under the orientation. Callers feed
 * the rows listed in StoredRows to Take by their index there, which copies the needed pixels into
 * the small 24-bit grid. Resample then runs ResampleSamples over the grid with the compacted
 * samples, so every stored row must be taken before it.
 */
#include "app/core/BilinearSampleGrid.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "formats/Orientation.h"

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;

// The distinct source positions that the samples name, in order, moved by the offset of
// the part they sample; the samples then name them by their index in that list.
std::vector<int> Compact(std::vector<TAxisSample>& samples, int offset) {
    std::vector<int> positions;
    for (TAxisSample& sample : samples) {
        sample.Near += offset;
        sample.Far += offset;
        positions.push_back(sample.Near);
        positions.push_back(sample.Far);
    }
    // Sorting and removing repeats leaves each position once, ascending, so lower_bound finds its
    // index. Example: samples (0,1), (1,2), (4,4) with offset 10 give positions 10, 11, 12, 14,
    // and the samples become (0,1), (1,2), (3,3).
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const auto indexOf = [&positions](int position) {
        return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), position) -
                                positions.begin());
    };
    for (TAxisSample& sample : samples) {
        sample.Near = indexOf(sample.Near);
        sample.Far = indexOf(sample.Far);
    }
    return positions;
}

}  // namespace

TBilinearSampleGrid::TBilinearSampleGrid(int storedWidth, int storedHeight, int orientation,
                                         const TRect& within, int targetWidth, int targetHeight)
    : m_linesAreColumns(SwapsSides(orientation)) {
    // The steps come from the part's size, not the stored picture's, so the samples match those
    // ResampleBilinear makes for the part cut out on its own.
    const TResampleSteps steps =
        ResampleSteps(within.Width(), within.Height(), targetWidth, targetHeight);
    m_rows = AxisSamples(within.Height(), targetHeight, steps.YStep);
    m_columns = AxisSamples(within.Width(), targetWidth, steps.XStep);
    // Adding within.Top and within.Left turns positions within the part into positions in the
    // upright picture before they are compacted.
    const std::vector<int> uprightRows = Compact(m_rows, within.Top);
    const std::vector<int> uprightColumns = Compact(m_columns, within.Left);
    m_grid.SetPixelFormat(TPixelFormat::pf24bit);
    m_grid.SetSizeForOverwrite(static_cast<int>(uprightColumns.size()),
                               static_cast<int>(uprightRows.size()));

    // Every orientation keeps stored rows apart from stored columns: a stored row is an
    // upright row, or an upright column when the sides swap, and the pixel's place along
    // it depends on the other upright coordinate alone.
    const std::vector<int>& lineOf = m_linesAreColumns ? uprightColumns : uprightRows;
    const std::vector<int>& alongLine = m_linesAreColumns ? uprightRows : uprightColumns;
    const auto stored = [&](int line, int along) {
        return m_linesAreColumns ? StoredPixel(orientation, line, along, storedWidth, storedHeight)
                                 : StoredPixel(orientation, along, line, storedWidth, storedHeight);
    };
    // Every line shares the same stored columns, so they are worked out once, from the first line.
    for (const int along : alongLine) {
        m_storedColumns.push_back(stored(lineOf.front(), along).X);
    }
    m_lines.resize(lineOf.size());
    std::iota(m_lines.begin(), m_lines.end(), 0);
    const auto storedRowOf = [&](int line) {
        return stored(lineOf[static_cast<std::size_t>(line)], alongLine.front()).Y;
    };
    // Lines are sorted by the stored row that holds them, so StoredRows runs from the top down as
    // TakeRows' reader needs; m_lines[i] is the grid line that StoredRows()[i] fills.
    std::sort(m_lines.begin(), m_lines.end(),
              [&](int a, int b) { return storedRowOf(a) < storedRowOf(b); });
    for (const int line : m_lines) {
        m_storedRows.push_back(storedRowOf(line));
    }
}

// index counts in StoredRows' order, not grid order; when lines are columns, the pixels of one
// stored row go down a single grid column, one grid row each.
void TBilinearSampleGrid::Take(std::size_t index, const std::uint8_t* storedRow) {
    const int line = m_lines[index];
    for (std::size_t along = 0; along < m_storedColumns.size(); ++along) {
        const int gridRow = m_linesAreColumns ? static_cast<int>(along) : line;
        const int gridColumn = m_linesAreColumns ? line : static_cast<int>(along);
        std::memcpy(m_grid.ScanLine(gridRow) + gridColumn * BytesPerPixel,
                    storedRow + m_storedColumns[along] * BytesPerPixel, BytesPerPixel);
    }
}

void TBilinearSampleGrid::Resample(TBitmap& Target, TResampleProgress& progress) const {
    // The reported last row is the target height minus 1, given before any row is made.
    progress.Started(Target.Height() - 1);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    ResampleSamples(m_grid, m_rows, m_columns, Target, progress);
}

}  // namespace pixmoor
