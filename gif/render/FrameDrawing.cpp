/*
 * Works out where a frame goes within a destination rectangle and copies its rendered bitmap
 * there. When transparency is asked for and the frame's mask is ready, the copy goes through that
 * mask. FramePlaces gives DrawFrame its targets: either one place scaled from the logical screen,
 * or many unscaled tile places.
 */
#include "gif/render/FrameDrawing.h"

#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/MulDiv.h"

namespace pixmoor {

namespace {

// The frame's rectangle on the logical screen, scaled into rect.
TRect ScaledPlace(const TGIFSubImage& frame, const TRect& rect, int screenWidth, int screenHeight) {
    const TRect place = frame.FrameRect();
    // Example: a frame at left 10 on a 100-wide screen, with rect running from 50 to 250, gets
    // left 50 + MulDiv(10, 200, 100) = 70.
    return {rect.Left + MulDiv(place.Left, rect.Width(), screenWidth),
            rect.Top + MulDiv(place.Top, rect.Height(), screenHeight),
            rect.Left + MulDiv(place.Right, rect.Width(), screenWidth),
            rect.Top + MulDiv(place.Bottom, rect.Height(), screenHeight)};
}

std::vector<TRect> TilePlaces(const TGIFSubImage& frame, const TRect& rect, int screenWidth,
                              int screenHeight) {
    std::vector<TRect> places;
    // A file may declare a 0 x 0 screen under a real frame; there is no step to tile by.
    if (screenWidth <= 0 || screenHeight <= 0) {
        return places;
    }
    // Example: a 100 x 100 screen, a 50 x 50 frame at (20, 30) and rect (0, 0, 250, 150) give
    // lefts 20, 120, 220 and tops 30, 130, so six places.
    for (int top = rect.Top + frame.FrameTop(); top < rect.Bottom; top += screenHeight) {
        for (int left = rect.Left + frame.FrameLeft(); left < rect.Right; left += screenWidth) {
            places.push_back(Bounds(left, top, frame.FrameWidth(), frame.FrameHeight()));
        }
    }
    return places;
}

}  // namespace

std::vector<TRect> FramePlaces(const TGIFSubImage& frame, const TRect& rect, bool tile) {
    const TGIFImage* document = frame.OwnerImage();
    // A frame with no owner document counts as its own screen, so when not tiled it fills rect.
    const int screenWidth = document != nullptr ? document->LogicalWidth() : frame.FrameWidth();
    const int screenHeight = document != nullptr ? document->LogicalHeight() : frame.FrameHeight();
    return tile ? TilePlaces(frame, rect, screenWidth, screenHeight)
                : std::vector<TRect>{ScaledPlace(frame, rect, screenWidth, screenHeight)};
}

void DrawFrame(TGIFSubImage& frame, TCanvas& canvas, const TRect& rect, bool transparent,
               bool tile) {
    const std::vector<TRect> places = FramePlaces(frame, rect, tile);
    const bool masked = transparent && frame.HasTransparency() && MaskReady(frame);
    const TBitmap* bitmap = FrameBitmap(frame);
    if (bitmap == nullptr) {
        return;
    }
    const TRect whole = Bounds(0, 0, bitmap->Width(), bitmap->Height());
    // The mask is looked up once and serves every place.
    const TBitmap* mask = masked ? RequireRendererOf(frame).FrameCache(frame).Mask.get() : nullptr;
    for (const TRect& place : places) {
        if (masked) {
            canvas.MaskedStretch(place, *bitmap, whole, *mask);
        } else {
            canvas.CopyRect(place, *bitmap, whole);
        }
    }
    if (masked) {
        canvas.Changed();
    }
}

}  // namespace pixmoor
