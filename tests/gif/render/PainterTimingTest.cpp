/*
 * Checks painter timing against FakePainterClock. It covers when each frame becomes due, how loop
 * extensions and loop options decide the sequence of frames, and that all events arrive in order
 * on the main thread. It also covers when CreatePainter makes no painter at all. Play is the
 * common driver: it records every OnFrameDue with the clock's time, may stop the painter from
 * there, and pumps until the document has no painter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "platform/Canvas.h"
#include "platform/MainThread.h"
#include "tests/gif/render/PainterTestSupport.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::DueFrame;
using test::FrameTiming;

// The two option sets differ only in soThreaded, so cases can compare both ways of playing.
constexpr TGIFShowOptions Unthreaded = DefaultPaintOptions & ~soThreaded;
constexpr TGIFShowOptions Threaded = DefaultPaintOptions;

// Plays the document on a small white bitmap and answers the frames announced as due.
// The stop rule, asked at every due frame on the main thread, may stop the painter.
std::vector<DueFrame> Play(TGIFImage& document, TGIFShowOptions options,
                           test::FakePainterClock& clock,
                           const std::function<bool(int dueSoFar)>& stopRule = {}) {
    std::vector<DueFrame> due;
    document.OnFrameDue = [&](TObject& sender) {
        auto& painter = dynamic_cast<TGIFPainter&>(sender);
        due.push_back({painter.ActiveFrame(), clock.Milliseconds()});
        // stopRule receives the count including this frame, so a rule of count == 5 stops right
        // after the fifth due frame.
        if (stopRule && stopRule(static_cast<int>(due.size()))) {
            StopPainter(painter);
        }
    };
    TBitmap target = test::WhiteBitmap(1, 1);
    TGIFPainter* slot = nullptr;
    // CreatePainter may answer null; StartPainter runs only for a painter it answered.
    if (TGIFPainter* painter =
            CreatePainter(document, target.Canvas(), options, Bounds(0, 0, 1, 1), slot, clock)) {
        StartPainter(*painter);
    }
    test::PumpUntilPaintersEnd(document);
    // Once the painter list is empty, the slot must have been cleared too, so no pointer to the
    // ended painter remains.
    EXPECT_EQ(slot, nullptr);
    return due;
}

std::vector<int> FramesOf(const std::vector<DueFrame>& due) {
    std::vector<int> frames;
    for (const DueFrame& frame : due) {
        frames.push_back(frame.Frame);
    }
    return frames;
}

TEST(PainterTiming, FramesWaitTheirDelaysInTwelveMillisecondUnits) {
    struct Case {
        const char* Name;
        TGIFShowOptions Options;
        std::int32_t Speed;
        std::vector<std::uint32_t> DueTimes;
    };
    // The frames: no control extension, delay 1, delay 0, delay 2000, delay 5. Each wait
    // is the delay of the frame before; the clock starts at 1000.
    const Case cases[] = {
        {"threaded: the first frame at once, no upper limit",
         Threaded,
         100,
         {1000, 1000 + 120, 1120 + 36, 1156 + 120, 1276 + 24000}},
        {"unthreaded: one unit first, at most 1000 units",
         Unthreaded,
         100,
         {1000 + 12, 1012 + 120, 1132 + 36, 1168 + 120, 1288 + 12000}},
        {"speed 200 halves the waits",
         Unthreaded,
         200,
         {1000 + 6, 1006 + 60, 1066 + 18, 1084 + 60, 1144 + 6000}},
    };
    // Reading the threaded row: frame 0 without an extension and frame 2 with delay 0 both lead to
    // 120 ms, delay 1 to 36 ms, and delay 2000 to 24000 ms. Unthreaded, the same 2000 gives 12000,
    // and speed 200 halves every wait, so 12 becomes 6.
    for (const Case& c : cases) {
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
        TGIFImage document(rendering);
        test::MakeAnimation(document, {std::nullopt, FrameTiming{1}, FrameTiming{0},
                                       FrameTiming{2000}, FrameTiming{5}});
        document.PaintSpeed = c.Speed;
        test::FakePainterClock clock;
        // The fake clock moves only by the waits, so due times are exact sums with no scheduling
        // jitter.
        const std::vector<DueFrame> due = Play(document, c.Options, clock);
        ASSERT_EQ(due.size(), c.DueTimes.size()) << c.Name;
        for (std::size_t index = 0; index < due.size(); ++index) {
            EXPECT_EQ(due[index].Frame, static_cast<int>(index)) << c.Name;
            EXPECT_EQ(due[index].Time, c.DueTimes[index]) << c.Name << ", frame " << index;
        }
    }
}

TEST(PainterTiming, TheLoopingExtensionCountsPassesFromTheFrameThatHoldsIt) {
    struct Case {
        const char* Name;
        TGIFShowOptions Options;
        std::optional<int> LoopFrame;
        std::uint16_t Count;
        int StopAfter;  // 0: never
        std::vector<int> Frames;
    };
    // With the extension on frame 1 and count 3, the first pass plays 0 and 1, and two more passes
    // start at frame 1, giving 0, 1, 1, 1. A count of 0 loops only when threaded.
    const Case cases[] = {
        {"count 2 unthreaded: two passes", Unthreaded, 0, 2, 0, {0, 1, 0, 1}},
        {"count 2 threaded: two passes", Threaded, 0, 2, 0, {0, 1, 0, 1}},
        {"later passes start at the extension", Unthreaded, 1, 3, 0, {0, 1, 1, 1}},
        {"count 0 plays once unthreaded", Unthreaded, 0, 0, 0, {0, 1}},
        {"count 0 loops until stopped threaded", Threaded, 0, 0, 5, {0, 1, 0, 1, 0}},
        {"no extension: one pass", Threaded, std::nullopt, 0, 0, {0, 1}},
        {"without soLoop: one pass", Threaded & ~soLoop, 0, 2, 0, {0, 1}},
        {"soLoopForever loops until stopped",
         Unthreaded | soLoopForever,
         std::nullopt,
         0,
         5,
         {0, 1, 0, 1, 0}},
        {"without soAnimate: the first frame only", Threaded & ~soAnimate, 0, 2, 0, {0}},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
        TGIFImage document(rendering);
        test::MakeAnimation(document, {FrameTiming{2}, FrameTiming{2}});
        if (c.LoopFrame) {
            test::AddLoopExtension(document.Frames().ItemAt(*c.LoopFrame), c.Count);
        }
        test::FakePainterClock clock;
        // StopAfter 0 never matches, since the first call already passes a count of 1.
        const auto stopRule = [&](int dueSoFar) { return dueSoFar == c.StopAfter; };
        EXPECT_EQ(FramesOf(Play(document, c.Options, clock, stopRule)), c.Frames) << c.Name;
    }
}

TEST(PainterTiming, EventsComeInOrderOnTheMainThread) {
    for (const TGIFShowOptions options : {Unthreaded, Threaded}) {
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
        TGIFImage document(rendering);
        test::MakeAnimation(document, {FrameTiming{2}, FrameTiming{2}});
        // A count of 2 makes two passes, so repeat fires once, just before the second pass's first
        // due frame.
        test::AddLoopExtension(document.Frames().ItemAt(0), 2);
        std::vector<std::string> events;
        const auto record = [&](const char* name) {
            // Any event raised off the main thread gets a suffix, which breaks the comparison with
            // the expected list.
            return [&events, name](TObject& sender) {
                const auto& painter = dynamic_cast<const TGIFPainter&>(sender);
                events.push_back(name + std::to_string(painter.ActiveFrame()) +
                                 (IsMainThread() ? "" : " off the main thread"));
            };
        };
        document.OnPaintBegin = record("begin ");
        document.OnFrameDue = record("due ");
        document.OnFrameDone = record("done ");
        document.OnPassRepeat = record("repeat ");
        document.OnPaintFinish = record("finish ");
        TBitmap target = test::WhiteBitmap(1, 1);
        TGIFPainter* slot = nullptr;
        test::FakePainterClock clock;
        if (TGIFPainter* painter = CreatePainter(document, target.Canvas(), options,
                                                 Bounds(0, 0, 1, 1), slot, clock)) {
            StartPainter(*painter);
        }
        test::PumpUntilPaintersEnd(document);
        // ActiveFrame reads -1 when the finish event fires.
        const std::vector<std::string> expected{"begin 0", "due 0",    "done 0",   "due 1",
                                                "done 1",  "repeat 0", "due 0",    "done 0",
                                                "due 1",   "done 1",   "finish -1"};
        EXPECT_EQ(events, expected) << "options " << options;
    }
}

TEST(PainterTiming, AtSpeedZeroAThreadedPainterHoldsTheFirstFrameUntilStopped) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    test::MakeAnimation(document, {FrameTiming{2}, FrameTiming{2}});
    document.PaintSpeed = 0;
    int framesDone = 0;
    bool finished = false;
    document.OnFrameDone = [&](TObject&) { ++framesDone; };
    document.OnPaintFinish = [&](TObject&) { finished = true; };
    TBitmap target = test::WhiteBitmap(1, 1);
    TGIFPainter* slot = nullptr;
    test::FakePainterClock clock;
    TGIFPainter* painter =
        CreatePainter(document, target.Canvas(), Threaded, Bounds(0, 0, 1, 1), slot, clock);
    ASSERT_NE(painter, nullptr);
    StartPainter(*painter);
    // CheckSynchronize runs the pending OnFrameDone call; waiting for it ensures the first frame
    // was drawn before the stop.
    while (framesDone == 0) {
        CheckSynchronize();
    }
    // From here the painter waits on its wake-up event; only a stop from here ends it.
    StopPainter(*painter);
    test::PumpUntilPaintersEnd(document);
    EXPECT_EQ(framesDone, 1);
    EXPECT_FALSE(finished) << "steps asked for after the stop are skipped";
    EXPECT_EQ(slot, nullptr);
}

TEST(PainterTiming, ASingleFrameIsNeitherThreadedNorAnimated) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    test::MakeAnimation(document, {FrameTiming{2}});
    TBitmap target = test::WhiteBitmap(1, 1);
    TGIFPainter* slot = nullptr;
    test::FakePainterClock clock;
    // Even with soThreaded, the single frame is drawn at once, and no painter is returned or
    // registered.
    EXPECT_EQ(CreatePainter(document, target.Canvas(), Threaded, Bounds(0, 0, 1, 1), slot, clock),
              nullptr);
    EXPECT_EQ(target.Pixel(0, 0), RGB(200, 0, 0)) << "played at once";
    EXPECT_FALSE(test::HasPainters(document));
}

TEST(PainterTiming, NothingIsMadeForAnEmptyRectangleOrDocument) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage animated(rendering);
    test::MakeAnimation(animated, {FrameTiming{2}, FrameTiming{2}});
    TGIFImage empty(rendering);
    TBitmap target = test::WhiteBitmap(1, 1);
    test::FakePainterClock clock;
    // A painter with no options, built only so that each slot starts non-null and the test can see
    // CreatePainter clear it.
    TGIFPainter placeholder(animated, target.Canvas(), Bounds(0, 0, 1, 1), 0, clock);
    struct Case {
        TGIFImage& Document;
        TRect Rect;
    };
    // The cases are zero width, a rectangle built without Bounds, zero height, and a document with
    // no frames.
    for (const Case& c : {Case{animated, Bounds(0, 0, 0, 1)}, Case{animated, {1, 0, 0, 1}},
                          Case{animated, Bounds(0, 0, 1, 0)}, Case{empty, Bounds(0, 0, 1, 1)}}) {
        TGIFPainter* slot = &placeholder;
        EXPECT_EQ(CreatePainter(c.Document, target.Canvas(), Threaded, c.Rect, slot, clock),
                  nullptr);
        EXPECT_EQ(slot, nullptr);
    }
    // The placeholder was built on this document, yet it does not count as a registered painter.
    EXPECT_FALSE(test::HasPainters(animated));
}

}  // namespace
}  // namespace pixmoor
