#pragma once

#include <cstdint>

#include "platform/Graphic.h"

namespace pixmoor {

class TGIFSubImage;

// Reports "Converting..." progress of a frame's import through its document, with the
// frame as sender; a frame without a document reports nothing.
void ReportConverting(TGIFSubImage& frame, TProgressStage stage, std::uint8_t percentDone);

// Before rows 0, 32, 64, ...: running progress at row x 100 / height.
void ReportConvertingRow(TGIFSubImage& frame, int row);

}  // namespace pixmoor
