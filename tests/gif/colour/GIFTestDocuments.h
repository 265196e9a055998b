#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gif/model/GIFImage.h"
#include "platform/Color.h"
#include "tests/gif/model/GIFTestFrames.h"

namespace pixmoor::test {

// Installs the import layer for the tests of one fixture.
class ImportLayerScope {
public:
    ImportLayerScope();
    ~ImportLayerScope();
    ImportLayerScope(const ImportLayerScope&) = delete;
    ImportLayerScope& operator=(const ImportLayerScope&) = delete;
};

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
