/*
 * Sends a frame's Converting progress through its document, for a row only once every 32 rows.
 */
#include "gif/colour/ImportProgress.h"

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "platform/MulDiv.h"

namespace pixmoor {

void ReportConverting(TGIFSubImage& frame, TProgressStage stage, std::uint8_t percentDone) {
    if (TGIFImage* document = frame.OwnerImage()) {
        document->ReportProgress(frame, stage, percentDone, false, giftexts::Converting);
    }
}

void ReportConvertingRow(TGIFSubImage& frame, int row) {
    constexpr int RowsPerReport = 32;
    if (row % RowsPerReport == 0) {
        // For row 64 of a 200-row frame, MulDiv gives 32 percent.
        ReportConverting(frame, TProgressStage::psRunning,
                         static_cast<std::uint8_t>(MulDiv(row, 100, frame.FrameHeight())));
    }
}

}  // namespace pixmoor
