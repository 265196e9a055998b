/*
 * Builds layers for importing documents, and hooks a document's progress callback so that it
 * appends each report to a caller's vector.
 */
#include "GIFTestDocuments.h"

#include <algorithm>
#include <memory>

#include "gif/colour/GIFImportLayer.h"

namespace pixmoor::test {

std::shared_ptr<const TGIFLayers> Importing() {
    return TGIFLayers::Make(nullptr, std::make_unique<TGIFImportLayer>());
}

std::vector<ProgressReport>& RecordProgress(TGIFImage& document,
                                            std::vector<ProgressReport>& reports) {
    // The vector is captured by reference and must outlive the document's use of the callback.
    document.OnProgress = [&reports](const TObject&, TProgressStage stage, std::uint8_t percent,
                                     bool, const TRect&, const std::string& message) {
        reports.push_back({stage, percent, message});
    };
    return reports;
}

}  // namespace pixmoor::test
