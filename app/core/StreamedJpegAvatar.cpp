#include "app/core/StreamedJpegAvatar.h"

#include <vector>

#include "app/core/BilinearSampleGrid.h"
#include "app/core/JpegAvatarRoad.h"

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;

}  // namespace

std::unique_ptr<TBitmap> StreamJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options) {
    TJpegAvatarRoad road(fileName, MaxWidth, MaxHeight, options);
    if (!road.Shrinks()) {
        return nullptr;
    }
    jpeg::TJPEGRowReader& reader = road.Reader();
    TBilinearSampleGrid grid(reader.Width(), reader.Height(), road.Orientation(),
                             road.Fit().TargetWidth, road.Fit().TargetHeight);
    reader.Start();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.Width()) * BytesPerPixel);
    const std::vector<int>& storedRows = grid.StoredRows();
    for (std::size_t i = 0; i < storedRows.size(); ++i) {
        reader.ReadRow(storedRows[i], row.data());
        grid.Take(i, row.data());
    }
    reader.Finish();
    return road.MakeAvatar(
        progress, [&grid, &progress](TBitmap& target) { grid.Resample(target, progress); });
}

}  // namespace pixmoor
