#pragma once

#include <string>
#include <vector>

#include "app/core/Conversion.h"
#include "app/core/SourceLoading.h"
#include "platform/Bitmap.h"

namespace pixmoor::test {

// What a conversion told its listener, in order.
class TRecordingProgress : public TConversionProgress {
public:
    void Warning(const std::string& message) override { Events.push_back("warning " + message); }
    void SourceLoaded(int width, int height) override {
        Events.push_back("loaded " + std::to_string(width) + "x" + std::to_string(height));
    }
    void Fitted() override { Events.push_back("fitted"); }
    void Started(int lastRow) override { Events.push_back("start " + std::to_string(lastRow)); }
    void RowDone(int row) override { Events.push_back("row " + std::to_string(row)); }
    std::vector<std::string> Events;
};

// An avatar and what its road reported on the way.
struct TAvatar {
    TBitmap Bitmap;
    std::vector<std::string> Events;
};

// The avatar as the whole road makes it: the source loaded whole by its type, fitted
// within the limits and shrunk by ResampleBilinear, with the reports of each stage.
TAvatar WholeRoadAvatar(const std::string& file, int MaxWidth, int MaxHeight,
                        const TSourceOptions& options = {});

// A crop as a test's trace names it: "crop WxH+X+Y", "crop none", ", square" after either.
std::string CropLabel(const TSourceCrop& crop);

// The same pixel format, size, bytes and reports.
void ExpectSameAvatar(const TAvatar& streamed, const TAvatar& whole);

}  // namespace pixmoor::test
