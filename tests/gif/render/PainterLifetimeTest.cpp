#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "gif/model/GIFException.h"
#include "gif/render/DocumentDrawing.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Canvas.h"
#include "platform/MainThread.h"
#include "platform/ThreadPriority.h"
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

// Dropping the bitmap stops its painter there and then: a bitmap made next may take the
// same address, so the painter cannot tell later that its canvas is gone.
TEST(DocumentDrawing, APainterWhoseDocumentBitmapWasDroppedStopsAtOnce) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeRedGreen(document);
    test::AddLoopExtension(document.Frames().ItemAt(0), 0);  // endless when threaded
    test::FakePainterClock clock;
    int framesDone = 0;
    bool stoppedWithTheBitmap = false;
    document.OnFrameDone = [&](TObject& sender) {
        auto& painter = dynamic_cast<TGIFPainter&>(sender);
        if (++framesDone == 2) {
            // As adding a frame or a new palette does, and then a copy of the document.
            RendererOf(document)->ReleaseDocumentBitmap();
            stoppedWithTheBitmap = painter.Terminated();
            ASSERT_NE(ScreenBitmap(document), nullptr);
        } else if (framesDone > 4) {
            StopPainter(painter);  // ends the endless run of a painter that went on
        }
    };
    TBitmap target = test::WhiteBitmap(1, 1);
    DrawDocument(document, target.Canvas(), Bounds(0, 0, 1, 1), clock);
    test::PumpUntilPaintersEnd(document);
    EXPECT_TRUE(stoppedWithTheBitmap);
    EXPECT_EQ(framesDone, 2) << "no frame is drawn on the new bitmap";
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

// A threaded painter with the default options on a 1 x 1 target, started.
struct StartedPainter {
    explicit StartedPainter(TGIFImage& document)
        : Painter(CreatePainter(document, Target.Canvas(), DefaultPaintOptions, Bounds(0, 0, 1, 1),
                                Slot, Clock)) {
        if (Painter != nullptr) {
            StartPainter(*Painter);
        }
    }
    TBitmap Target = test::WhiteBitmap(1, 1);
    TGIFPainter* Slot = nullptr;
    test::FakePainterClock Clock;
    TGIFPainter* Painter;
};

// Nobody calls a threaded painter, so its failure reaches the warning handler, on the
// main thread; the report comes from the painter's destruction, which nothing may leave.
TEST(PainterFailure, AThreadedPainterReportsItsFailureAsAWarningOnTheMainThread) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    struct Case {
        const char* Name;
        bool Unrenderable;  // else the first event throws something of no known kind
        bool HandlerThrows;
        const char* Reported;
    };
    for (const Case& run : {
             Case{"a rendering failure", true, false, "No global or local color table defined"},
             Case{"a handler that throws", true, true, "No global or local color table defined"},
             Case{"a failure of no known kind", false, false,
                  "The animation stopped on an unknown failure"},
         }) {
        SCOPED_TRACE(run.Name);
        TGIFImage document(rendering);
        if (run.Unrenderable) {
            MakeUnrenderable(document);
        } else {
            MakeRedGreen(document);
            document.OnPaintBegin = [](TObject&) { throw 42; };
        }
        std::optional<std::string> reported;
        bool onMainThread = false;
        document.OnWarningReport = [&](const TObject&, std::uint8_t, const std::string& message) {
            reported = message;
            onMainThread = IsMainThread();
            if (run.HandlerThrows) {
                throw std::runtime_error("handler failed");
            }
        };
        StartedPainter started(document);
        ASSERT_NE(started.Painter, nullptr);
        test::PumpUntilPaintersEnd(document);
        EXPECT_EQ(reported, run.Reported);
        EXPECT_TRUE(onMainThread);
    }
}

// A painter thread runs at the document's priority, as far as the system lets an ordinary
// user lower it, and a stop gives it normal priority back so that it ends soon; only a
// privileged user may raise a nice value again.
TEST(PainterPriority, AThreadedPainterRunsAtTheDocumentsPriorityUntilStopped) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    MakeRedGreen(document);
    document.PaintSpeed = 0;  // holds the first frame until stopped
    document.PainterPriority = tpLowest;
    // Its last event waits for this thread, which keeps the painter's thread alive to be
    // looked at after the stop.
    document.OnPaintFinish = [](TObject&) {};
    StartedPainter started(document);
    TGIFPainter* painter = started.Painter;
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->Priority(), tpLowest);
    while (!painter->Started()) {
        CheckSynchronize();
    }
    const int thread = painter->ThreadId();
    ASSERT_NE(thread, 0);
    EXPECT_EQ(ThreadNiceValue(thread), NiceValueOf(tpLowest));
    EXPECT_EQ(NiceValueOf(tpLowest), 10);
    StopPainter(*painter);
    if (geteuid() == 0) {
        EXPECT_EQ(ThreadNiceValue(thread), 0);
    }
    test::PumpUntilPaintersEnd(document);
}

}  // namespace
}  // namespace pixmoor
