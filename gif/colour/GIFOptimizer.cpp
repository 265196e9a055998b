/*
 * Runs the optimisation passes in a fixed order: table compaction, cleanup, merging, cropping,
 * then extension removal. Each pass is chosen by its flag in the options. Every pass steps one
 * shared TTidyProgress per frame. A pass that does not run skips as many steps as it would have
 * taken, so the progress keeps one scale whichever passes run.
 */
#include "gif/colour/GIFOptimizer.h"

#include "gif/colour/DisposalMethods.h"
#include "gif/colour/FrameCrop.h"
#include "gif/colour/FrameMerge.h"
#include "gif/colour/TidyCleanup.h"
#include "gif/colour/TidyProgress.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFProgress.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {

namespace {

void CompactTables(TGIFImage& image, TTidyProgress& progress) {
    if (image.GlobalColors().Count() > 0) {
        image.GlobalColors().CompactColors();
    }
    // Steps every frame, but reports only when a local table was compacted.
    for (int index = 0; index < image.Frames().ItemCount(); ++index) {
        progress.Step();
        TGIFLocalColorMap& colors = image.Frames().ItemAt(index).LocalColors();
        if (colors.Count() > 0) {
            colors.CompactColors();
            progress.Report();
        }
    }
}

// The frame that shows under frame i: the one before it, passing over frames that
// restore what was there before them.
TGIFSubImage& VisibleBelow(TGIFImage& image, int index) {
    int below = index - 1;
    // Stops at frame 0 even if it restores the previous image. With index 3, where frame 2
    // restores the previous image and frame 1 does not, frame 1 is returned.
    while (below > 0) {
        const TGIFGraphicControlExtension* control =
            image.Frames().ItemAt(below).ControlExtension();
        if (control == nullptr || control->DisposalMethod() != disposal::RestorePrevious) {
            break;
        }
        --below;
    }
    return image.Frames().ItemAt(below);
}

void MergeFrames(TGIFImage& image, TTidyProgress& progress) {
    // Runs from the last frame down. Each frame is then compared with the frame beneath before
    // that frame is itself made partly transparent, since pixels already transparent beneath would
    // be skipped. Frame 0 has nothing beneath it.
    for (int index = image.Frames().ItemCount() - 1; index >= 1; --index) {
        progress.Step();
        MergeWithPrevious(&image.Frames().ItemAt(index), &VisibleBelow(image, index));
        progress.Report();
    }
}

// An emptied frame's display time goes to the transparent frame before it, which stays
// on screen in its place.
void PassDelayBack(TGIFImage& image, int index, std::uint16_t delay) {
    if (index == 0) {
        return;
    }
    TGIFSubImage& before = image.Frames().ItemAt(index - 1);
    TGIFGraphicControlExtension* control = before.ControlExtension();
    if (!before.HasTransparency() || control == nullptr) {
        return;
    }
    // Summed in int so that overflow is caught: 65000 + 1000 gives 66000, above 0xFFFF, and
    // raises.
    const int sum = control->Delay() + delay;
    if (sum > 0xFFFF) {
        RaiseGIFError(giftexts::DelayTooLong);
    }
    control->SetDelay(static_cast<std::uint16_t>(sum));
}

void CropFrames(TGIFImage& image, TTidyProgress& progress) {
    // Runs backwards so that DeleteAt shifts only frames already visited.
    for (int index = image.Frames().ItemCount() - 1; index >= 0; --index) {
        progress.Step();
        TGIFSubImage& frame = image.Frames().ItemAt(index);
        if (frame.IsEmpty() || !frame.HasTransparency()) {
            continue;
        }
        const TGIFGraphicControlExtension* control = frame.ControlExtension();
        // Read before CropToOpaque, which may reset the frame.
        const std::uint16_t delay = control != nullptr ? control->Delay() : 0;
        CropToOpaque(frame);
        if (frame.IsEmpty()) {
            // Done before deletion, so index - 1 is still the frame shown before this one.
            PassDelayBack(image, index, delay);
            image.Frames().DeleteAt(index);
        }
        progress.Report();
    }
}

}  // namespace

void Tidy(TGIFImage& image, TTidyOptions options, TReductionKind kind, TDitherKind, int) {
    if (image.IsEmpty()) {
        return;
    }
    image.StopPainting();
    // Painting stays locked until the function returns.
    const TGIFPainterList::Locked painters = image.PainterList().Lock();
    image.ReportProgress(image, TProgressStage::psStarting, 0, false, giftexts::Optimizing);
    const TGIFProgressEnd progressEnd(image, image, giftexts::Optimizing);
    TTidyProgress progress(image);
    // The count before cropping, which is what the skips of passes that do not run must use.
    const int frames = image.Frames().ItemCount();
    if ((options & toColorTable) != 0) {
        CompactTables(image, progress);
    }
    if ((options & toCleanup) != 0) {
        ClearUnusedTransparency(image, progress);
        DropNeedlessDisposal(image, progress);
    } else {
        // Cleanup has two per-frame passes, hence twice the frames.
        progress.Skip(2 * frames);
    }
    if ((options & toMerge) != 0) {
        MergeFrames(image, progress);
    } else {
        progress.Skip(frames);
    }
    if ((options & toCrop) != 0) {
        CropFrames(image, progress);
    } else {
        progress.Skip(frames);
    }
    // Uses the count after cropping, since deleted frames take no further step.
    progress.Skip(image.Frames().ItemCount());
    if ((options & toCleanup) != 0) {
        RemoveNeedlessExtensions(image);
        progress.Report();
    } else if ((options & toReduceColors) != 0 && kind == TReductionKind::rkGivenPalette) {
        RaiseGIFError(giftexts::InvalidReductionMethod);
    }
}

}  // namespace pixmoor
