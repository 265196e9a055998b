/*
 * Turns each pixel of a frame that repeats the colour already on screen from the frame beneath
 * into a transparent one. MergeWithPrevious walks the overlap of the two frame rectangles. It
 * compares indices directly when both frames share one colour table, and compares actual colours
 * otherwise. A transparent index is taken from AllocTransparentIndex only at the first matching
 * pixel. For a frame that was opaque, MarkTransparent then sets the flag and index, creating the
 * control extension if the frame lacks one.
 */
#include "gif/colour/FrameMerge.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "gif/colour/DisposalMethods.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

namespace {

// Empty when the frame has no transparency flag or no control extension to read the index from.
std::optional<std::uint8_t> TransparentIndexOf(const TGIFSubImage& frame) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (!frame.HasTransparency() || control == nullptr) {
        return std::nullopt;
    }
    return control->TransparentIndex();
}

// Indices beyond their table (a damaged file) match no colour.
bool SameColor(const TGIFSubImage& frame, std::uint8_t index, const TGIFSubImage& previous,
               std::uint8_t previousIndex) {
    const auto colors = frame.ActiveColors().Entries();
    const auto previousColors = previous.ActiveColors().Entries();
    return index < colors.size() && previousIndex < previousColors.size() &&
           colors[index] == previousColors[previousIndex];
}

// Linear scan over the frame's whole pixel buffer.
bool UsesIndex(const TGIFSubImage& frame, std::uint8_t index) {
    const std::uint8_t* pixels = frame.PixelData();
    return std::find(pixels, pixels + frame.DataSize(), index) != pixels + frame.DataSize();
}

// Rectangles are half-open, so frames that only touch edges (a.Right == b.Left) do not overlap.
bool Overlaps(const TRect& a, const TRect& b) {
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
           std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

void MarkTransparent(TGIFSubImage& frame, std::uint8_t index) {
    TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (control == nullptr) {
        // The new extension is created for this frame, and ownership moves into the frame's
        // extension list.
        auto extension = std::make_unique<TGIFGraphicControlExtension>(frame);
        control = extension.get();
        frame.FrameExtensions().Append(std::move(extension));
    }
    control->SetTransparentFlag(true);
    control->SetTransparentIndex(index);
}

}  // namespace

bool CanAddTransparentColor(const TGIFSubImage& frame) {
    // A frame with local colours shows them, so only the local table's room counts.
    const int local = frame.LocalColors().Count();
    if (local > 0) {
        return local < TGIFColorMap::MaxColors;
    }
    const TGIFImage* document = frame.OwnerImage();
    const int global = document != nullptr ? document->GlobalColors().Count() : 0;
    // A frame with no owner, or whose document has no global table, cannot gain a colour this way.
    return global > 0 && global < TGIFColorMap::MaxColors;
}

// Borrowing another frame's transparent index is only safe when this frame shows no
// pixel with that index: those pixels would vanish.
std::uint8_t AllocTransparentIndex(TGIFSubImage& frame) {
    TGIFImage* document = frame.OwnerImage();
    // A frame with a local table, or without a document, gets a new black entry in its local
    // table.
    if (frame.LocalColors().Count() > 0 || document == nullptr) {
        return static_cast<std::uint8_t>(frame.LocalColors().AddColor(clBlack));
    }
    for (int index = 0; index < document->Frames().ItemCount(); ++index) {
        const TGIFSubImage& other = document->Frames().ItemAt(index);
        const std::optional<std::uint8_t> shared = TransparentIndexOf(other);
        // Only another frame on the global table shares index meanings with this one.
        if (&other != &frame && shared && other.LocalColors().Count() == 0 &&
            !UsesIndex(frame, *shared)) {
            return *shared;
        }
    }
    // No index to borrow, so the global table grows by one black entry.
    return static_cast<std::uint8_t>(document->GlobalColors().AddColor(clBlack));
}

void MergeWithPrevious(TGIFSubImage* frame, TGIFSubImage* previous) {
    if (frame == nullptr || previous == nullptr || frame->IsEmpty() || previous->IsEmpty()) {
        return;
    }
    const TGIFGraphicControlExtension* previousControl = previous->ControlExtension();
    // After disposal 2 or 3 the previous frame's pixels are no longer on screen beneath this
    // frame, so nothing can be matched.
    if (previousControl != nullptr &&
        (previousControl->DisposalMethod() == disposal::RestoreBackground ||
         previousControl->DisposalMethod() == disposal::RestorePrevious)) {
        return;
    }
    const TRect area = frame->FrameRect();
    const TRect previousArea = previous->FrameRect();
    if (!Overlaps(area, previousArea)) {
        return;
    }
    std::optional<std::uint8_t> transparent = TransparentIndexOf(*frame);
    const bool opaque = !transparent;
    // An opaque frame that has no room for a new entry could not mark matched pixels.
    if (opaque && !CanAddTransparentColor(*frame)) {
        return;
    }
    const std::optional<std::uint8_t> previousTransparent = TransparentIndexOf(*previous);
    // Both frames read the same table object, so equal indices mean equal colours without a
    // lookup.
    const bool sameTable = &frame->ActiveColors() == &previous->ActiveColors();
    // Screen intersection: area {10,10,50,50} over previous {0,0,30,30} gives rows and columns
    // 10..29. That is frame rows 0..19 and previous rows 10..29.
    const int top = std::max(area.Top, previousArea.Top);
    const int bottom = std::min(area.Bottom, previousArea.Bottom);
    const int left = std::max(area.Left, previousArea.Left);
    const int right = std::min(area.Right, previousArea.Right);
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* row = frame->RowAt(y - area.Top);
        const std::uint8_t* previousRow = previous->RowAt(y - previousArea.Top);
        for (int x = left; x < right; ++x) {
            std::uint8_t& pixel = row[x - area.Left];
            const std::uint8_t under = previousRow[x - previousArea.Left];
            // An empty optional equals no index, so an opaque frame skips nothing here. Pixels
            // over the previous frame's transparent ones are kept, because the colour beneath them
            // is not that frame's.
            if (pixel == transparent || under == previousTransparent) {
                continue;
            }
            if ((sameTable && pixel == under) || SameColor(*frame, pixel, *previous, under)) {
                // Allocated at the first match only, so an opaque frame with no repeated pixel
                // gains no colour.
                if (!transparent) {
                    transparent = AllocTransparentIndex(*frame);
                }
                pixel = *transparent;
            }
        }
    }
    // Only a frame that started opaque and actually received an index needs its extension set.
    if (opaque && transparent) {
        MarkTransparent(*frame, *transparent);
    }
    // Called whenever the frames overlapped, even if no pixel changed.
    frame->PixelsChanged();
}

}  // namespace pixmoor
