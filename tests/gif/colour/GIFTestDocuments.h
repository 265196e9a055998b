#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gif/model/GIFImage.h"
#include "platform/Color.h"
#include "tests/gif/model/GIFTestFrames.h"

namespace pixmoor::test {

// Layers for documents that import graphics through the colour layer and draw with
// nothing.
std::shared_ptr<const TGIFLayers> Importing();

// Everything the record says about the events of one progress report.
struct ProgressReport {
    TProgressStage Stage;
    int Percent;
    std::string Message;
};

// Records the document's progress reports.
std::vector<ProgressReport>& RecordProgress(TGIFImage& document,
                                            std::vector<ProgressReport>& reports);

}  // namespace pixmoor::test
