/*
 * Finds the smallest box that holds every pixel differing from the transparent index and crops the
 * frame to it. It scans whole columns inward from the left and right edges first. It then scans
 * rows inward from the top and bottom, looking only between the two columns it found. A frame
 * whose every column is transparent is reset instead.
 */
#include "gif/colour/FrameCrop.h"

#include <algorithm>
#include <cstdint>

#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

namespace {

bool ColumnHasOpaque(TGIFSubImage& frame, int column, std::uint8_t transparent) {
    for (int row = 0; row < frame.FrameHeight(); ++row) {
        if (frame.RowAt(row)[column] != transparent) {
            return true;
        }
    }
    return false;
}

bool RowHasOpaque(TGIFSubImage& frame, int row, int left, int right, std::uint8_t transparent) {
    const std::uint8_t* pixels = frame.RowAt(row);
    return std::any_of(pixels + left, pixels + right + 1,
                       [transparent](std::uint8_t pixel) { return pixel != transparent; });
}

}  // namespace

void CropToOpaque(TGIFSubImage& frame) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (frame.IsEmpty() || !frame.HasTransparency() || control == nullptr) {
        return;
    }
    const std::uint8_t transparent = control->TransparentIndex();
    int left = 0;
    while (left < frame.FrameWidth() && !ColumnHasOpaque(frame, left, transparent)) {
        ++left;
    }
    // When left reaches the width, no pixel is opaque. Past this point at least one opaque column
    // exists, so the right, top and bottom loops always stop without bounds checks.
    if (left == frame.FrameWidth()) {
        frame.ResetFrame();
        return;
    }
    int right = frame.FrameWidth() - 1;
    while (!ColumnHasOpaque(frame, right, transparent)) {
        --right;
    }
    int top = 0;
    // Rows are tested only between left and right, since columns outside them are known to be
    // transparent.
    while (!RowHasOpaque(frame, top, left, right, transparent)) {
        ++top;
    }
    int bottom = frame.FrameHeight() - 1;
    while (!RowHasOpaque(frame, bottom, left, right, transparent)) {
        --bottom;
    }
    // The rectangle's right and bottom are exclusive, hence the +1: opaque columns 3..5 of a
    // 10-wide frame give left 3 and right 6.
    frame.CropFrame({left, top, right + 1, bottom + 1});
}

}  // namespace pixmoor
