#include "gif/render/FrameRendering.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "gif/colour/DIBWriter.h"
#include "gif/colour/FloydSteinbergDitherer.h"
#include "gif/colour/NetscapeColorLookup.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFProgress.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/RenderTexts.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/MulDiv.h"
#include "platform/PixelAccess.h"

namespace pixmoor {

namespace {

// Rows between two running progress reports.
constexpr int ProgressRowStep = 32;

// The transparency mask one rendering builds: a 1-bit bitmap of the frame's size whose
// set bits mark transparent pixels, kept only when at least one pixel is transparent.
class TMaskBuilder {
public:
    TMaskBuilder(int width, int height) {
        m_mask->SetPixelFormat(TPixelFormat::pf1bit);
        m_mask->SetSize(width, height);
        for (int y = 0; y < height; ++y) {
            std::memset(m_mask->ScanLine(y), 0, static_cast<std::size_t>(m_mask->RowBytes()));
        }
    }

    // Bits fill from the most significant bit down: pixel x is bit 7 - x mod 8 of byte
    // x div 8, whichever way the row is walked.
    void SetTransparent(int x, int y) {
        WriteIndex(m_mask->ScanLine(y), x, 1, 1);
        m_anyTransparent = true;
    }

    std::unique_ptr<TBitmap> Finish() { return m_anyTransparent ? std::move(m_mask) : nullptr; }

private:
    std::unique_ptr<TBitmap> m_mask = std::make_unique<TBitmap>();
    bool m_anyTransparent = false;
};

// What one rendering of a frame works with.
struct TRenderJob {
    const TGIFSubImage& Frame;
    TDIBWriter& Writer;
    TMaskBuilder* Mask;  // null when no mask is built
    std::uint8_t TransparentIndex;

    int Width() const { return Frame.FrameWidth(); }
    const std::uint8_t* SourceRow(int y) const {
        return Frame.PixelData() + static_cast<std::size_t>(y) * Frame.FrameWidth();
    }
    bool IsMasked(std::uint8_t index) const { return Mask != nullptr && index == TransparentIndex; }
};

void ReportRow(const TGIFSubImage& frame, int row) {
    if (row % ProgressRowStep != 0) {
        return;
    }
    if (TGIFImage* document = frame.OwnerImage()) {
        document->ReportProgress(frame, TProgressStage::psRunning,
                                 static_cast<std::uint8_t>(MulDiv(row, 100, frame.FrameHeight())),
                                 false, giftexts::Rendering);
    }
}

// Plain rendering: each row of indices goes into the bitmap unchanged.
void CopyRows(const TRenderJob& job) {
    const int width = job.Width();
    for (int y = 0; y < job.Frame.FrameHeight(); ++y) {
        ReportRow(job.Frame, y);
        const std::uint8_t* source = job.SourceRow(y);
        std::memcpy(job.Writer.BitmapRow(y), source, static_cast<std::size_t>(width));
        for (int x = 0; job.Mask != nullptr && x < width; ++x) {
            if (job.IsMasked(source[x])) {
                job.Mask->SetTransparent(x, y);
            }
        }
    }
}

TRGB ColorOf(const TGIFColorMap& colors, std::uint8_t index) {
    const TColor color = colors.ColorAt(index);
    return {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color >> 16)};
}

// What a dithered row holds where its pixels are transparent: the transparent colour's
// place in the cube, counted from 1, so that it may fall beyond the cube's 216 entries
// and show black.
std::uint8_t FillValue(const TRenderJob& job) {
    if (job.Mask == nullptr) {
        return 0;
    }
    const TRGB color = ColorOf(job.Frame.ActiveColors(), job.TransparentIndex);
    const int value = MulDiv(36, color.Red, 51) + MulDiv(6, color.Green, 51) + color.Blue / 51 + 1;
    return static_cast<std::uint8_t>(value);
}

// Dithered rendering: every colour goes through Floyd-Steinberg diffusion into the cube.
// Transparent pixels are passed over, so they neither take nor spread any error.
void DitherRows(const TRenderJob& job) {
    const int width = job.Width();
    const TGIFColorMap& colors = job.Frame.ActiveColors();
    TNetscapeColorLookup lookup;
    TFloydSteinbergDitherer engine(width, lookup);
    const std::uint8_t fill = FillValue(job);
    for (int y = 0; y < job.Frame.FrameHeight(); ++y) {
        ReportRow(job.Frame, y);
        const std::uint8_t* source = job.SourceRow(y);
        std::uint8_t* target = job.Writer.BitmapRow(y);
        if (job.Mask != nullptr) {
            std::memset(target, fill, static_cast<std::size_t>(width));
        }
        for (int x = engine.ScanColumn(); x >= 0 && x < width; x = engine.ScanColumn()) {
            if (job.IsMasked(source[x])) {
                job.Mask->SetTransparent(x, y);
                engine.SkipPixel();
                continue;
            }
            TRGB color = ColorOf(colors, source[x]);
            target[x] = engine.MapPixel(color);
        }
        engine.NextRow();
    }
}

// Whether this rendering builds a mask; clears the frame's mask-needed flag.
bool TakeMaskDecision(const TGIFSubImage& frame, TFrameRenderCache& cache) {
    const bool build = cache.MaskNeeded && frame.HasTransparency();
    cache.MaskNeeded = false;
    return build;
}

std::unique_ptr<TBitmap> RenderFrame(const TGIFSubImage& frame, TFrameRenderCache& cache) {
    const int width = frame.FrameWidth();
    const int height = frame.FrameHeight();
    auto bitmap = std::make_unique<TBitmap>();
    if (static_cast<long long>(width) * height > CheapFirstStepPixels) {
        bitmap->SetPixelFormat(TPixelFormat::pf1bit);
    }
    TGIFImage* document = frame.OwnerImage();
    const bool dithered = document != nullptr && DitherActive(*document);
    TDIBWriter writer(*bitmap, TPixelFormat::pf8bit, width, height, FramePalette(frame));
    std::optional<TMaskBuilder> mask;
    if (TakeMaskDecision(frame, cache)) {
        mask.emplace(width, height);
    }
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    const TRenderJob job{frame, writer, mask ? &*mask : nullptr,
                         control != nullptr ? control->TransparentIndex() : std::uint8_t{0}};
    if (dithered) {
        DitherRows(job);
    } else {
        CopyRows(job);
    }
    if (mask) {
        cache.Mask = mask->Finish();
    }
    writer.Release();
    return bitmap;
}

// Only a frame of a document has a renderer to keep its rendering, so there always is a
// document to report progress to.
std::unique_ptr<TBitmap> RenderWithProgress(const TGIFSubImage& frame, TFrameRenderCache& cache) {
    TGIFImage& document = *frame.OwnerImage();
    document.ReportProgress(frame, TProgressStage::psStarting, 0, false, giftexts::Rendering);
    const TGIFProgressEnd progressEnd(document, frame, giftexts::Rendering);
    return RenderFrame(frame, cache);
}

}  // namespace

TBitmap* FrameBitmap(const TGIFSubImage& frame) {
    TFrameRenderCache& cache = RequireRendererOf(frame).FrameCache(frame);
    if (cache.Rendering != nullptr) {
        return cache.Rendering.get();
    }
    if (frame.IsEmpty()) {
        return nullptr;
    }
    try {
        cache.Rendering = RenderWithProgress(frame, cache);
    } catch (const EAbort&) {
        return nullptr;
    }
    return cache.Rendering.get();
}

bool MaskReady(const TGIFSubImage& frame) {
    TFrameRenderCache& cache = RequireRendererOf(frame).FrameCache(frame);
    if (cache.MaskNeeded && frame.HasTransparency()) {
        cache.Rendering.reset();
        FrameBitmap(frame);
    }
    return cache.Mask != nullptr;
}

}  // namespace pixmoor
