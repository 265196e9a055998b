#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Palette.h"

namespace pixmoor {

class TCanvas;
class TGIFImage;
class TGIFPainter;
class TGIFSubImage;
class TPersistent;

// What the document hands to the rendering layer, which sits above the model and
// installs itself at start-up. Until one is installed, drawing and copying a document
// into a bitmap raise EInvalidGraphicOperation.
class TGIFRenderer {
public:
    virtual ~TGIFRenderer() = default;

    virtual void Draw(TGIFImage& document, TCanvas& canvas, const TRect& rect) = 0;
    // Copies the document into a target such as a bitmap; false when the target is of a
    // kind the renderer does not know.
    virtual bool AssignTo(TGIFImage& document, TPersistent& target) = 0;
    // The same for one frame: a bitmap receives a copy of the frame's own rendering.
    virtual bool AssignFrameTo(TGIFSubImage& frame, TPersistent& target) = 0;
    // The document's palette for a picture holder (empty for none).
    virtual TPalette ScreenPalette(TGIFImage& document) = 0;
    // Stops every painter animating the document and waits for them.
    virtual void StopPainting(TGIFImage& document) = 0;
    // The document is going away: painters still listed must forget it. Called while
    // the painter list is locked.
    virtual void DetachPainters(TGIFImage& document, std::vector<TGIFPainter*>& painters) = 0;
};

// Installs the renderer for the whole process (null removes it).
void InstallGIFRenderer(std::unique_ptr<TGIFRenderer> renderer);
// The installed renderer, or null.
TGIFRenderer* GIFRenderer();
// The installed renderer; raises EInvalidGraphicOperation when there is none.
TGIFRenderer& RequireGIFRenderer();

// The painters currently animating a document, shared with their threads.
class TGIFPainterList {
public:
    // Holds the list's lock for as long as it lives.
    class Locked {
    public:
        explicit Locked(TGIFPainterList& list) : m_lock(list.m_mutex), m_list(list) {}
        std::vector<TGIFPainter*>& Painters() { return m_list.m_painters; }

    private:
        std::lock_guard<std::mutex> m_lock;
        TGIFPainterList& m_list;
    };

    Locked Lock() { return Locked(*this); }

private:
    std::mutex m_mutex;
    std::vector<TGIFPainter*> m_painters;  // not owned
};

}  // namespace pixmoor
