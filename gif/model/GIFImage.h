#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gif/model/GIFHeader.h"
#include "gif/model/GIFImageList.h"
#include "gif/model/GIFLayers.h"
#include "gif/model/GIFSettings.h"
#include "platform/Graphic.h"

namespace pixmoor {

// Called for every warning of a document's items; severity is always 1.
using TGIFWarning =
    std::function<void(const TObject& sender, std::uint8_t severity, const std::string& message)>;

// A GIF document: logical screen, global colour table and frames. It sits in a picture
// holder like any graphic; drawing and copying into bitmaps go to the renderer its
// rendering layer made for it, importing graphics to its colour layer (TGIFLayers).
class TGIFImage : public TGraphic {
public:
    // The class of documents without layers, which read, hold and write GIF files only.
    static const TGraphicClass Class;

    explicit TGIFImage(std::shared_ptr<const TGIFLayers> layers = nullptr);
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;
    ~TGIFImage() override;

    std::string_view ClassName() const override { return "TGIFImage"; }
    // The class that makes documents wired like this one.
    const TGraphicClass& GraphicClass() const override;

    // The layers the document was made with (null for none).
    const TGIFLayers* Layers() const { return m_layers.get(); }
    // The renderer the rendering layer made for the document, or null without one.
    TGIFRenderer* Renderer() const { return m_renderer.get(); }
    // Stops every painter animating the document and waits for them.
    void StopPainting();

    TGIFImageList& Frames() { return *m_frames; }
    const TGIFImageList& Frames() const { return *m_frames; }
    TGIFHeader& ScreenHeader() { return *m_screenHeader; }
    const TGIFHeader& ScreenHeader() const { return *m_screenHeader; }
    TGIFGlobalColorMap& GlobalColors() { return m_screenHeader->GlobalColors(); }
    const TGIFGlobalColorMap& GlobalColors() const { return m_screenHeader->GlobalColors(); }

    // Empties the document; background index and aspect ratio stay.
    void ResetDocument();
    bool IsEmpty() const { return m_frames->ItemCount() == 0; }

    int LogicalWidth() const { return m_screenHeader->ScreenDescriptor().ScreenWidth; }
    int LogicalHeight() const { return m_screenHeader->ScreenDescriptor().ScreenHeight; }
    // Refuses a size smaller than a frame reaches.
    void SetLogicalWidth(std::uint16_t width);
    void SetLogicalHeight(std::uint16_t height);

    TColor ScreenBackground() const { return m_screenHeader->ScreenBackground(); }
    int ColorResolution() const;
    int PixelBits() const;
    TGIFFormatVersion RequiredVersion() const;

    void ReportWarning(const TObject& sender, std::uint8_t severity, const std::string& message);
    void ReportProgress(const TObject& sender, TProgressStage stage, std::uint8_t percentDone,
                        bool redrawNow, const std::string& message) const;
    // Tells the change observer that what the document shows has changed.
    void SignalChange() { Changed(); }

    // TGraphic
    int Width() const override { return LogicalWidth(); }
    int Height() const override { return LogicalHeight(); }
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Empty() const override { return IsEmpty(); }
    TPalette Palette() const override;
    void SetPalette(const TPalette& palette) override;
    // Reads a whole GIF file. On an error the frames read so far stay and the stream is
    // back where the load began.
    void LoadFromStream(TStream& stream) override;
    // Writes the frames as they are held, in the oldest format version that holds them;
    // a document without frames raises "Unsupported GIF version" before writing anything.
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    void LoadFromClipboardFormat(TClipboardFormat format) override;
    void SaveToClipboardFormat(TClipboardContent& content) const override;

    // From another document: a copy of its screen, settings, handlers and frames, with
    // "Copying..." progress through the source's progress handler. From any other
    // graphic: the document cleared, then one frame imported from it (TGIFSubImage's
    // Assign). On failure the document is left empty.
    void Assign(const TPersistent& source) override;
    // Appends a graphic as a new frame imported from it and answers its index; any other
    // kind of object raises "Object type not supported for operation".
    int Add(const TPersistent& source);
    // Appends the frame itself.
    int Add(std::unique_ptr<TGIFSubImage> frame);

    // Tell the renderer, when there is one, that what it keeps for drawing may be stale
    // (TGIFRenderer says what each means).
    void GlobalColorsChanged();
    void FrameColorsChanged(const TGIFSubImage& frame);
    void FramePixelsChanged(const TGIFSubImage& frame);
    void FrameRemoved(const TGIFSubImage& frame);
    TGIFPainterList& PainterList() { return m_painters; }

    // Pixel memory of all frames, kept under a cap so a hostile file cannot exhaust it.
    void ClaimPixelMemory(std::int64_t bytes);
    void ReturnPixelMemory(std::int64_t bytes);

    // Settings, copied from the unit defaults.
    TGIFShowOptions PaintOptions = DefaultPaintOptions;
    TReductionKind ReductionKind = DefaultReductionKind;
    std::int32_t ReductionDepth = DefaultReductionDepth;
    TDitherKind DitherKind = DefaultDitherKind;
    TPixelCoding PixelCoding = DefaultPixelCoding;
    TThreadPriority PainterPriority = DefaultPainterPriority;
    std::int32_t PaintSpeed = DefaultPaintSpeed;
    TColor PaintBackground = DefaultPaintBackground;

    TGIFWarning OnWarningReport;
    TNotifyEvent OnPaintBegin;
    TNotifyEvent OnFrameDue;
    TNotifyEvent OnFrameDone;
    TNotifyEvent OnPassRepeat;
    TNotifyEvent OnPaintFinish;

protected:
    void AssignTo(TPersistent& target) const override;

private:
    TGIFRenderer& RequireRenderer() const;
    // Tells the renderer and the change observer.
    void ScreenChanged();
    void ReadDocument(TStream& stream);
    // One side of the logical screen: refused below the frames' reach along it.
    void SetScreenExtent(std::uint16_t value, std::uint16_t& field,
                         int (TGIFSubImage::*start)() const, int (TGIFSubImage::*extent)() const,
                         const char* tooSmall);
    void CopyDocument(const TGIFImage& source);
    void CopySettings(const TGIFImage& source);
    void CopyFrames(const TGIFImage& source);
    void ImportGraphic(const TPersistent& source);

    std::shared_ptr<const TGIFLayers> m_layers;
    std::unique_ptr<TGIFImageList> m_frames;
    std::unique_ptr<TGIFHeader> m_screenHeader;
    TGIFPainterList m_painters;
    std::int64_t m_pixelBytes = 0;
    // Made last and destroyed first, since it may look at everything above.
    std::unique_ptr<TGIFRenderer> m_renderer;
};

}  // namespace pixmoor
