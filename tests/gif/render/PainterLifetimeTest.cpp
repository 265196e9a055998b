#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "gif/model/GIFException.h"
#include "gif/render/DocumentDrawing.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "platform/Canvas.h"
#include "platform/MainThread.h"
#include "tests/gif/render/PainterTestSupport.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::FrameTiming;

constexpr TColor First = RGB(200, 0, 0);
constexpr TColor Second = RGB(0, 200, 0);

// Two 1 x 1 frames, red then green.
void MakeRedGreen(TGIFImage& document) {
    test::MakeAnimation(document, {FrameTiming{2}, FrameTiming{2}});
    document.Frames().ItemAt(1).PixelData()[0] = 1;
}

TEST(DocumentDrawing, AnAnimatedDocumentShowsItsFirstFrameAndKeepsOnePainter) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    auto document = std::make_unique<TGIFImage>(rendering);
    MakeRedGreen(*document);
    document->PaintSpeed = 0;  // holds the first frame until stopped
    test::FakePainterClock clock;
    TBitmap target = test::WhiteBitmap(2, 2);
    DrawDocument(*document, target.Canvas(), Bounds(0, 0, 2, 2), clock);
    EXPECT_EQ(test::ColorsOf(target), std::vector<TColor>(4, First));
    TGIFPainter* painter = RendererOf(*document)->DrawPainter;
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(painter->Threaded());
    EXPECT_NE(RendererOf(*document)->DocumentBitmap(), nullptr);

    TBitmap again = test::WhiteBitmap(1, 1);
    DrawDocument(*document, again.Canvas(), Bounds(0, 0, 1, 1), clock);
    EXPECT_EQ(again.Pixel(0, 0), First);
    EXPECT_EQ(RendererOf(*document)->DrawPainter, painter) << "repaints show the document's bitmap";

    // Destruction stops the painter and returns only after its thread has ended; the
    // sanitizers see any later touch of the document.
    document.reset();
}

TEST(DocumentDrawing, StoppingTheDrawPainterWaitsForItAndDropsTheBitmap) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeRedGreen(document);
    document.PaintSpeed = 0;
    test::FakePainterClock clock;
    TBitmap target = test::WhiteBitmap(1, 1);
    DrawDocument(document, target.Canvas(), Bounds(0, 0, 1, 1), clock);
    ASSERT_NE(RendererOf(document)->DrawPainter, nullptr);
    StopDrawPainter(document);
    EXPECT_EQ(RendererOf(document)->DrawPainter, nullptr);
    EXPECT_FALSE(test::HasPainters(document));
    EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
}

TEST(DocumentDrawing, APainterWhoseDocumentBitmapWasDroppedStopsDrawing) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeRedGreen(document);
    test::AddLoopExtension(document.Frames().ItemAt(0), 0);  // endless when threaded
    test::FakePainterClock clock;
    int framesDone = 0;
    document.OnFrameDone = [&](TObject&) {
        if (++framesDone == 2) {
            // As adding a frame or a new palette does.
            RendererOf(document)->ReleaseDocumentBitmap();
        }
    };
    TBitmap target = test::WhiteBitmap(1, 1);
    DrawDocument(document, target.Canvas(), Bounds(0, 0, 1, 1), clock);
    test::PumpUntilPaintersEnd(document);
    EXPECT_EQ(framesDone, 2) << "the endless painter ended by itself at its next frame";
    EXPECT_EQ(RendererOf(document)->DrawPainter, nullptr);
}

TEST(DocumentDrawing, DirectPaintingAnimatesTheDestinationItself) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeRedGreen(document);
    document.PaintOptions |= soDirectPaint;
    test::FakePainterClock clock;
    TBitmap target = test::WhiteBitmap(1, 1);
    DrawDocument(document, target.Canvas(), Bounds(0, 0, 1, 1), clock);
    test::PumpUntilPaintersEnd(document);
    EXPECT_EQ(target.Pixel(0, 0), Second);
    EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
}

TEST(DocumentDrawing, WithoutAnimationTheFirstFrameIsDrawnDirectly) {
    for (const bool singleFrame : {true, false}) {
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
        TGIFImage document(rendering);
        if (singleFrame) {
            test::MakeAnimation(document, {FrameTiming{2}});
        } else {
            MakeRedGreen(document);
            document.PaintOptions &= ~soAnimate;
        }
        TBitmap target = test::WhiteBitmap(1, 1);
        DrawDocument(document, target.Canvas(), Bounds(0, 0, 1, 1));
        EXPECT_EQ(target.Pixel(0, 0), First);
        EXPECT_EQ(RendererOf(document)->DrawPainter, nullptr);
        EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
    }
}

// Frames without any colour table cannot be rendered.
void MakeUnrenderable(TGIFImage& document) {
    test::AddFrame(document, {0, 0, 1, 1, {0}});
    test::AddFrame(document, {0, 0, 1, 1, {0}});
}

TEST(PainterFailure, AnUnthreadedPainterRaisesItsFailureInTheCaller) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeUnrenderable(document);
    TBitmap target = test::WhiteBitmap(1, 1);
    TGIFPainter* slot = nullptr;
    test::FakePainterClock clock;
    try {
        CreatePainter(document, target.Canvas(), soAnimate, Bounds(0, 0, 1, 1), slot, clock);
        FAIL() << "no failure";
    } catch (const GIFException& failure) {
        EXPECT_STREQ(failure.what(), "No global or local color table defined");
    }
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(test::HasPainters(document));
}

TEST(PainterFailure, AThreadedPainterReportsItsFailureAsAWarningOnTheMainThread) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeUnrenderable(document);
    std::optional<std::string> reported;
    bool onMainThread = false;
    document.OnWarningReport = [&](const TObject&, std::uint8_t, const std::string& message) {
        reported = message;
        onMainThread = IsMainThread();
    };
    TBitmap target = test::WhiteBitmap(1, 1);
    TGIFPainter* slot = nullptr;
    test::FakePainterClock clock;
    TGIFPainter* painter = CreatePainter(document, target.Canvas(), DefaultPaintOptions,
                                         Bounds(0, 0, 1, 1), slot, clock);
    ASSERT_NE(painter, nullptr);
    StartPainter(*painter);
    test::PumpUntilPaintersEnd(document);
    EXPECT_EQ(reported, "No global or local color table defined");
    EXPECT_TRUE(onMainThread);
}

}  // namespace
}  // namespace pixmoor
