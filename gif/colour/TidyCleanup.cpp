/*
 * Implements three clean-up passes over a GIF document's frames. The transparency and disposal
 * passes each advance the shared TTidyProgress once per frame they visit, and they report only
 * when they change something; extension removal reports nothing. RemoveNeedlessExtensions walks
 * the frames from last to first, so deleting a frame never shifts one that is still to be visited.
 * Within a frame, extensions are deleted from the end for the same reason.
 */
#include "gif/colour/TidyCleanup.h"

#include <algorithm>

#include "gif/colour/DisposalMethods.h"
#include "gif/colour/TidyProgress.h"
#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFTextExtension.h"

namespace pixmoor {

namespace {

// Edges count as inside, so equal rectangles contain each other.
bool Contains(const TRect& outer, const TRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// firstOfMany is true only for frame 0 of an image with more than one frame, the one place a
// looping extension can act. Every other looping extension counts as needless, and so does each
// comment, plain-text or unknown application block.
bool IsNeedless(const TGIFExtension& extension, bool firstOfMany) {
    if (dynamic_cast<const TGIFAppExtNSLoop*>(&extension) != nullptr) {
        return !firstOfMany;
    }
    return dynamic_cast<const TGIFCommentExtension*>(&extension) != nullptr ||
           dynamic_cast<const TGIFTextExtension*>(&extension) != nullptr ||
           dynamic_cast<const TGIFUnknownAppExtension*>(&extension) != nullptr;
}

// A control extension without transparency, user input and (with several frames) delay
// or a disposal that matters changes nothing about how the frame shows.
bool ControlsNothing(const TGIFGraphicControlExtension& control, bool single) {
    return (control.Delay() == 0 || single) && !control.TransparentFlag() &&
           !control.UserInputFlag() &&
           (control.DisposalMethod() == disposal::None ||
            control.DisposalMethod() == disposal::DoNotDispose || single);
}

// Matches by address, not by content, so only this very extension object is removed, even when
// another entry in the list has equal values.
void DeleteExtension(TGIFSubImage& frame, const TGIFExtension& extension) {
    TGIFExtensionList& extensions = frame.FrameExtensions();
    for (int index = extensions.ItemCount() - 1; index >= 0; --index) {
        if (&extensions.ItemAt(index) == &extension) {
            extensions.DeleteAt(index);
            return;
        }
    }
}

void CleanFrame(TGIFImage& image, int index) {
    TGIFSubImage& frame = image.Frames().ItemAt(index);
    // Counted when this frame is visited, so frames already deleted by later calls are no longer
    // included.
    const bool single = image.Frames().ItemCount() == 1;
    TGIFExtensionList& extensions = frame.FrameExtensions();
    for (int at = extensions.ItemCount() - 1; at >= 0; --at) {
        if (IsNeedless(extensions.ItemAt(at), index == 0 && !single)) {
            extensions.DeleteAt(at);
        }
    }
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (control != nullptr && ControlsNothing(*control, single)) {
        DeleteExtension(frame, *control);
    }
    // A frame is dropped only after its own extensions were cleaned: a pixel-less frame holding
    // just a comment loses the comment, and then the frame itself.
    if (frame.IsEmpty() && extensions.ItemCount() == 0) {
        image.Frames().DeleteAt(index);
    }
}

}  // namespace

void ClearUnusedTransparency(TGIFImage& image, TTidyProgress& progress) {
    for (int index = 0; index < image.Frames().ItemCount(); ++index) {
        progress.Step();
        TGIFSubImage& frame = image.Frames().ItemAt(index);
        TGIFGraphicControlExtension* control = frame.ControlExtension();
        if (!frame.HasTransparency() || control == nullptr) {
            continue;
        }
        const std::uint8_t* pixels = frame.PixelData();
        // A linear scan of every pixel byte. The flag is cleared only when no byte equals the
        // transparent index.
        if (std::find(pixels, pixels + frame.DataSize(), control->TransparentIndex()) ==
            pixels + frame.DataSize()) {
            control->SetTransparentFlag(false);
            progress.Report();
        }
    }
}

void DropNeedlessDisposal(TGIFImage& image, TTidyProgress& progress) {
    // The last frame has no successor and is never visited, so an image of n frames takes n-1
    // steps here.
    for (int index = 0; index + 1 < image.Frames().ItemCount(); ++index) {
        progress.Step();
        TGIFSubImage& frame = image.Frames().ItemAt(index);
        const TGIFSubImage& next = image.Frames().ItemAt(index + 1);
        TGIFGraphicControlExtension* control = frame.ControlExtension();
        // Disposal is dropped only when the next frame has no transparency and its rectangle
        // contains this one. That frame then repaints every pixel that restoring would have
        // changed.
        if (control == nullptr || next.HasTransparency() ||
            (control->DisposalMethod() != disposal::RestoreBackground &&
             control->DisposalMethod() != disposal::RestorePrevious) ||
            !Contains(next.FrameRect(), frame.FrameRect())) {
            continue;
        }
        control->SetDisposalMethod(disposal::None);
        progress.Report();
    }
}

void RemoveNeedlessExtensions(TGIFImage& image) {
    for (int index = image.Frames().ItemCount() - 1; index >= 0; --index) {
        CleanFrame(image, index);
    }
}

}  // namespace pixmoor
