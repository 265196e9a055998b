/*
 * Checks how a painter disposes of each frame before drawing the next. It plays short animations
 * on a 3 x 1 bitmap and records the bitmap after every frame. It also checks which buffers a
 * painter allocates for the disposal methods and options it meets. Every frame takes its colours
 * from one four-entry global table, whose last entry is the transparent index.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gif/render/GIFPainter.h"
#include "gif/render/PainterControl.h"
#include "platform/Canvas.h"
#include "tests/gif/render/PainterTestSupport.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::FrameTiming;

constexpr TColor Red = RGB(200, 0, 0);
constexpr TColor Green = RGB(0, 200, 0);
constexpr TColor Blue = RGB(0, 0, 200);
constexpr TColor Paper = clWhite;
constexpr TColor Backdrop = RGB(10, 20, 30);  // PaintBackground
constexpr std::uint8_t Clear = 3;             // the transparent index

// Without soTransparent, restore to background fills with PaintBackground; with it, the area shows
// what lay beneath the animation, here the white paper.
constexpr TGIFShowOptions Opaque = soAnimate;
constexpr TGIFShowOptions SeeThrough = soAnimate | soTransparent;

// One frame of a 3 x 1 screen: where it starts, its pixels, its disposal.
struct Step {
    // Column where the frame starts; with a single row, its width is its pixel count.
    int Left;
    std::vector<std::uint8_t> Pixels;
    std::uint8_t Disposal;
};

// Plays the frames once on a white 3 x 1 bitmap and answers the bitmap after each.
std::vector<std::vector<TColor>> PlayFrames(const std::vector<Step>& steps, TGIFShowOptions options,
                                            std::uint16_t loops = 0) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    test::SetGlobalColors(document, {Red, Green, Blue, clBlack});
    for (const Step& step : steps) {
        TGIFSubImage& frame = test::AddFrame(
            document,
            {step.Left, 0, static_cast<int>(step.Pixels.size()), 1, step.Pixels, {}, Clear});
        test::SetTiming(frame, FrameTiming{2, step.Disposal});
    }
    document.SetLogicalWidth(3);
    // Only the first frame carries the loop extension, so every pass starts there.
    if (loops != 0) {
        test::AddLoopExtension(document.Frames().ItemAt(0), loops);
    }
    document.PaintBackground = Backdrop;
    TBitmap target = test::WhiteBitmap(3, 1);
    std::vector<std::vector<TColor>> shown;
    // Takes a snapshot after each drawn frame; target and shown are captured by reference, so the
    // handler is only valid during this call.
    document.OnFrameDone = [&](TObject&) { shown.push_back(test::ColorsOf(target)); };
    TGIFPainter* slot = nullptr;
    test::FakePainterClock clock;
    // None of the option sets passed here includes soThreaded, so the painter plays within this
    // call and shown is complete when it returns.
    CreatePainter(document, target.Canvas(), options, Bounds(0, 0, 3, 1), slot, clock);
    return shown;
}

TEST(PainterDisposal, EachMethodLeavesWhatTheNextFrameIsDrawnOver) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        TGIFShowOptions Options;
        std::vector<std::vector<TColor>> Shown;
    };
    // Trace of restore previous after restore to background: frame 0 fills red and is disposed to
    // the backdrop. Frame 1 draws green at column 1 over that. Its disposal puts back the
    // all-backdrop state from before it, and frame 2 then adds blue.
    const Case cases[] = {
        {"do not dispose keeps the frame",
         {{0, {0, 0, 0}, 1}, {1, {1}, 1}, {2, {2}, 1}},
         Opaque,
         {{Red, Red, Red}, {Red, Green, Red}, {Red, Green, Blue}}},
        {"restore to background fills with the background colour",
         {{0, {0, 0, 0}, 1}, {1, {1}, 2}, {2, {2}, 1}},
         Opaque,
         {{Red, Red, Red}, {Red, Green, Red}, {Red, Backdrop, Blue}}},
        {"restore to background with transparency shows what was under the animation",
         {{0, {0, 0, 0}, 2}, {1, {1}, 1}, {2, {2}, 1}},
         SeeThrough,
         {{Red, Red, Red}, {Paper, Green, Paper}, {Paper, Green, Blue}}},
        {"restore previous after keep",
         {{0, {0, 0, 0}, 1}, {1, {1}, 3}, {2, {2}, 1}},
         Opaque,
         {{Red, Red, Red}, {Red, Green, Red}, {Red, Red, Blue}}},
        {"restore previous after restore to background",
         {{0, {0, 0, 0}, 2}, {1, {1}, 3}, {2, {2}, 1}},
         Opaque,
         {{Red, Red, Red}, {Backdrop, Green, Backdrop}, {Backdrop, Backdrop, Blue}}},
        {"restore previous after restore previous",
         {{0, {0, 0, 0}, 1}, {0, {1}, 3}, {1, {2}, 3}, {2, {1}, 1}},
         Opaque,
         {{Red, Red, Red}, {Green, Red, Red}, {Red, Blue, Red}, {Red, Red, Green}}},
        {"undefined methods 4 to 7 keep the frame",
         {{0, {0, 0, 0}, 5}, {1, {1}, 7}, {2, {2}, 3}, {0, {2}, 1}},
         Opaque,
         {{Red, Red, Red}, {Red, Green, Red}, {Red, Green, Blue}, {Blue, Green, Red}}},
        {"transparent pixels leave what is below",
         {{0, {0, Clear, 0}, 1}, {0, {Clear, 1, Clear}, 1}},
         SeeThrough,
         {{Red, Paper, Red}, {Red, Green, Red}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayFrames(c.Steps, c.Options), c.Shown) << c.Name;
    }
}

// Frame 0 lets the frame 1 pixel show through; wiping erases it at the start of the
// second pass.
TEST(PainterDisposal, WipeOnLoopErasesTheFirstFramesAreaAtEveryPass) {
    // Frame 0 is red with a transparent second pixel, frame 1 puts green in that column, and a
    // loop count of 2 gives two passes.
    const std::vector<Step> steps{{0, {0, Clear}, 1}, {1, {1}, 1}};
    const std::vector<std::vector<TColor>> kept{
        {Red, Paper, Paper}, {Red, Green, Paper}, {Red, Green, Paper}, {Red, Green, Paper}};
    EXPECT_EQ(PlayFrames(steps, SeeThrough | soLoop, 2), kept);
    const std::vector<std::vector<TColor>> wiped{
        {Red, Paper, Paper}, {Red, Green, Paper}, {Red, Paper, Paper}, {Red, Green, Paper}};
    EXPECT_EQ(PlayFrames(steps, SeeThrough | soLoop | soWipeOnLoop, 2), wiped);
}

TEST(PainterDisposal, BuffersAreMadeOnlyForTheMethodsInUse) {
    struct Case {
        const char* Name;
        std::uint8_t Disposal;
        TGIFShowOptions Options;
        bool Backup;
        bool Background;
    };
    const Case cases[] = {
        {"keep", 1, SeeThrough, false, false},
        {"restore to background, opaque", 2, Opaque, true, false},
        {"restore to background, transparent", 2, SeeThrough, true, true},
        {"restore previous", 3, SeeThrough, true, false},
        {"wipe on loop", 1, SeeThrough | soWipeOnLoop, true, true},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
        TGIFImage document(rendering);
        // The first frame has the disposal under test and the second keeps, so only the first
        // frame's method decides what gets allocated.
        test::MakeAnimation(document, {FrameTiming{2, c.Disposal}, FrameTiming{2, 1}});
        TBitmap target = test::WhiteBitmap(1, 1);
        test::FakePainterClock clock;
        // Constructed directly and never started, so the expectations describe what the
        // constructor allocates.
        const TGIFPainter painter(document, target.Canvas(), Bounds(0, 0, 1, 1), c.Options, clock);
        EXPECT_EQ(painter.BackupBuffer() != nullptr, c.Backup) << c.Name;
        // The frame buffer appears exactly when the backup buffer does. The background copy
        // appears only when transparency or a wipe needs what lay under the animation.
        EXPECT_EQ(painter.FrameBuffer() != nullptr, c.Backup) << c.Name;
        EXPECT_EQ(painter.Background() != nullptr, c.Background) << c.Name;
    }
}

}  // namespace
}  // namespace pixmoor
