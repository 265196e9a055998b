/*
 * Builds test layers whose document renderers draw nothing and record each model notice in a
 * shared RenderLog. RecordingLayers hands a RecordingRendering to TGIFLayers::Make, and it makes
 * one RecordingRenderer per document. Every renderer appends to the same log, so one log sees the
 * notices of all documents made with these layers.
 */
#include "tests/gif/model/RecordingRenderer.h"

#include <utility>

namespace pixmoor::test {

namespace {

// Painting, palette reading, assignment and clipboard calls do nothing or report failure; only the
// notice methods and SetScreenPalette leave a trace.
class RecordingRenderer : public TGIFRenderer {
public:
    explicit RecordingRenderer(RenderLog& log) : m_log(log) {}

    void Draw(TCanvas&, const TRect&) override {}
    bool AssignTo(TPersistent&) override { return false; }
    bool AssignFrameTo(const TGIFSubImage&, TPersistent&) override { return false; }
    TPalette ScreenPalette() override { return {}; }
    void StopPainting() override {}
    void SetScreenPalette(const TPalette&) override { Note("palette"); }
    void LoadFromClipboardFormat(TClipboardFormat) override {}
    void SaveToClipboardFormat(TClipboardContent&) override {}

    void DocumentEmptied() override { Note("emptied"); }
    void ScreenChanged() override { Note("screen"); }
    void GlobalColorsChanged() override { Note("global colours"); }
    void FrameColorsChanged(const TGIFSubImage& frame) override { Note("frame colours", &frame); }
    void FramePixelsChanged(const TGIFSubImage& frame) override { Note("frame pixels", &frame); }
    void FrameRemoved(const TGIFSubImage& frame) override { Note("frame removed", &frame); }
    void AdoptFrameRendering(const TGIFSubImage& frame,
                             std::unique_ptr<TBitmap> rendering) override {
        Note("adopted", &frame);
        // Each adoption replaces and frees the rendering kept from the one before, so the log
        // holds only the last.
        m_log.Adopted = std::move(rendering);
    }

private:
    void Note(const char* what, const TGIFSubImage* frame = nullptr) {
        m_log.Notices.push_back({what, frame});
    }

    // Held by reference, so the log must outlive every renderer made from it.
    RenderLog& m_log;
};

class RecordingRendering : public TGIFRendering {
public:
    explicit RecordingRendering(RenderLog& log) : m_log(log) {}

    std::unique_ptr<TGIFRenderer> RendererFor(TGIFImage&) const override {
        return std::make_unique<RecordingRenderer>(m_log);
    }

private:
    RenderLog& m_log;
};

}  // namespace

std::shared_ptr<const TGIFLayers> RecordingLayers(RenderLog& log,
                                                  std::unique_ptr<const TGIFImporter> importer) {
    return TGIFLayers::Make(std::make_unique<RecordingRendering>(log), std::move(importer));
}

}  // namespace pixmoor::test
