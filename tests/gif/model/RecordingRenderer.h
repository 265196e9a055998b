#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gif/model/GIFLayers.h"
#include "platform/Bitmap.h"

namespace pixmoor::test {

// One thing the model told a document's renderer: what changed ("emptied", "screen",
// "global colours", "frame colours", "frame pixels", "frame removed", "adopted",
// "palette") and the frame it concerns, if any.
struct RenderNotice {
    std::string What;
    const TGIFSubImage* Frame = nullptr;
    bool operator==(const RenderNotice&) const = default;
};

// What the renderers of RecordingLayers were told, and the last rendering adopted.
struct RenderLog {
    std::vector<RenderNotice> Notices;
    std::unique_ptr<TBitmap> Adopted;
};

// Layers whose renderers draw nothing and write down every notice into the log, with the
// given importer (or none).
std::shared_ptr<const TGIFLayers> RecordingLayers(
    RenderLog& log, std::unique_ptr<const TGIFImporter> importer = {});

}  // namespace pixmoor::test
