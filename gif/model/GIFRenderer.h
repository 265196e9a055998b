#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/ClipboardFormat.h"
#include "platform/Geometry.h"
#include "platform/Palette.h"

namespace pixmoor {

class TBitmap;
class TCanvas;
class TGIFImage;
class TGIFPainter;
class TGIFSubImage;
class TPersistent;
struct TClipboardContent;

// What a document hands to the rendering layer, which sits above the model. Each document
// has a renderer of its own, made for it when the document is made (TGIFRendering) and
// destroyed with it; the renderer keeps a reference to its document, so that drawing,
// which is const for the document's holders, may still fill what the renderer keeps:
// everything made only to draw (frame renderings, masks, palettes, the composed screen)
// lives there, and the model tells the renderer whenever that may have gone stale.
class TGIFRenderer {
public:
    virtual ~TGIFRenderer() = default;

    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    // Copies the document into a target such as a bitmap; false when the target is of a
    // kind the renderer does not know.
    virtual bool AssignTo(TPersistent& target) = 0;
    // The same for one of the document's frames: a bitmap receives a copy of the frame's
    // own rendering.
    virtual bool AssignFrameTo(const TGIFSubImage& frame, TPersistent& target) = 0;
    // The document's palette for a picture holder (empty for none).
    virtual TPalette ScreenPalette() = 0;
    // Stops every painter animating the document and waits for them.
    virtual void StopPainting() = 0;
    // The palette a picture holder gives the document.
    virtual void SetScreenPalette(const TPalette& palette) = 0;
    // The picture holder's clipboard exchange of the document.
    virtual void LoadFromClipboardFormat(TClipboardFormat format) = 0;
    virtual void SaveToClipboardFormat(TClipboardContent& content) = 0;

    // What changed in the document. The model reports the change to its own observers
    // where it says so; the renderer tells them when it drops something it had shown.
    // The document was emptied.
    virtual void DocumentEmptied() = 0;
    // The logical screen changed size or the document got another frame (reported by
    // the model).
    virtual void ScreenChanged() = 0;
    virtual void GlobalColorsChanged() = 0;
    // The frame's own colour table changed.
    virtual void FrameColorsChanged(const TGIFSubImage& frame) = 0;
    // The frame's pixels or size changed: it was emptied, resized, cropped or edited.
    virtual void FramePixelsChanged(const TGIFSubImage& frame) = 0;
    // The frame is being destroyed.
    virtual void FrameRemoved(const TGIFSubImage& frame) = 0;
    // The colour layer made the frame's pixels from this picture, which shows them as a
    // rendering would: the renderer may keep it as the frame's rendering.
    virtual void AdoptFrameRendering(const TGIFSubImage& frame,
                                     std::unique_ptr<TBitmap> rendering) = 0;
};

// The rendering layer as the model sees it: it makes the renderer of each document.
class TGIFRendering {
public:
    virtual ~TGIFRendering() = default;

    virtual std::unique_ptr<TGIFRenderer> RendererFor(TGIFImage& document) const = 0;
};

// The painters currently animating a document, shared with their threads. The lock is
// re-entrant: dropping the document's bitmap stops the painters drawing on it, and that
// may happen while whoever holds the list is at work.
class TGIFPainterList {
public:
    // Holds the list's lock for as long as it lives.
    class Locked {
    public:
        explicit Locked(TGIFPainterList& list) : m_lock(list.m_mutex), m_list(list) {}
        std::vector<TGIFPainter*>& Painters() { return m_list.m_painters; }

    private:
        std::lock_guard<std::recursive_mutex> m_lock;
        TGIFPainterList& m_list;
    };

    Locked Lock() { return Locked(*this); }

private:
    std::recursive_mutex m_mutex;
    std::vector<TGIFPainter*> m_painters;  // not owned
};

}  // namespace pixmoor
