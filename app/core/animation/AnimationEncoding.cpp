/*
 * Turns an animated avatar into the bytes of a GIF file. The palette-choice overload indexes the
 * pictures first and hands them to the indexed overload. That overload has PlanFrames plan each
 * frame and builds a document with one global colour table. It appends one frame per plan,
 * carrying the matching source frame's delay, then lets the optimizer tidy the colour table and
 * saves the result to memory.
 */
#include "app/core/animation/AnimationEncoding.h"

#include <algorithm>

#include "app/core/PictureFormats.h"
#include "app/core/animation/FramePlanner.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// Sorting the colour table by use and dropping what no frame needs; the frames are
// already cut to their changes, which cropping and merging could only undo in part.
constexpr TTidyOptions AnimationTidyOptions = toColorTable | toCleanup;

// The frame is appended to the document's frame list before it is filled. The looping extension,
// when given, goes into the frame's extensions ahead of the graphic control extension.
void AddFrame(TGIFImage& document, const TPlannedFrame& plan, int delay,
              std::optional<std::uint16_t> loopCount) {
    auto owned = std::make_unique<TGIFSubImage>(&document);
    TGIFSubImage& frame = *owned;
    document.Frames().Append(std::move(owned));
    if (loopCount) {
        auto loop = std::make_unique<TGIFAppExtNSLoop>(frame);
        loop->SetLoopCount(*loopCount);
        frame.FrameExtensions().Append(std::move(loop));
    }
    // The plan's place is narrowed to the 16-bit fields a GIF frame stores.
    frame.SetFrameBounds(static_cast<std::uint16_t>(plan.Place.Left),
                         static_cast<std::uint16_t>(plan.Place.Top),
                         static_cast<std::uint16_t>(plan.Place.Width()),
                         static_cast<std::uint16_t>(plan.Place.Height()));
    std::copy(plan.Pixels.begin(), plan.Pixels.end(), frame.PixelData());
    frame.PixelsChanged();
    auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
    control->SetDelay(static_cast<std::uint16_t>(delay));
    control->SetDisposalMethod(static_cast<std::uint8_t>(plan.Disposal));
    // Only frames that the plan marks transparent get the index and flag; all others leave the
    // flag off.
    if (plan.Transparent) {
        control->SetTransparentIndex(*plan.Transparent);
        control->SetTransparentFlag(true);
    }
    frame.FrameExtensions().Append(std::move(control));
}

}  // namespace

std::vector<std::uint8_t> EncodeAnimation(const TAvatarAnimation& animation,
                                          const TPaletteChoice& palette) {
    return EncodeAnimation(animation, IndexAnimation(animation, palette));
}

std::vector<std::uint8_t> EncodeAnimation(const TAvatarAnimation& animation,
                                          const TIndexedAnimation& indexed) {
    const std::vector<TPlannedFrame> plans = PlanFrames(indexed, animation.Width, animation.Height);
    const std::unique_ptr<TGIFImage> made = NewGIFDocument();
    TGIFImage& document = *made;
    document.SetLogicalWidth(static_cast<std::uint16_t>(animation.Width));
    document.SetLogicalHeight(static_cast<std::uint16_t>(animation.Height));
    document.GlobalColors().ImportPalette(indexed.Colors);
    // IndexAnimation reserves the transparent slot at index Colors.Count(), just past the colours.
    // Adding a colour here makes that index exist in the table; its black only fills the slot.
    if (indexed.Transparent) {
        document.GlobalColors().AddColor(clBlack);
    }
    // Frame i takes the delay of source frame i, so the plans must line up one for one with the
    // animation's frames. Only the first frame carries the loop count, and it carries none when
    // the source had none.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        AddFrame(document, plans[i], animation.Frames[i].Delay,
                 i == 0 ? animation.LoopCount : std::nullopt);
    }
    // With no reduction, the indices stay exactly as planned; Tidy only sorts the colour table and
    // drops unused entries.
    Tidy(document, AnimationTidyOptions, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
    TMemoryStream file;
    document.SaveToStream(file);
    return file.Bytes();
}

}  // namespace pixmoor
