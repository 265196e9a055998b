/*
 * Tests how a frame is turned into a cached bitmap and mask, and which palettes the frame, the
 * screen and the renderer use. test::Rendering builds layers for a given display depth; at 8 bits
 * with default options dithering is on and colours are mapped into the 216-entry web cube, while
 * without dithering pixels keep their indices in an 8-bit bitmap. FrameBitmap renders on first use
 * and keeps the result and its mask in the frame's cache, read here through test::CacheOf.
 * Progress goes to the document's OnProgress handler, and an exception thrown there cancels the
 * rendering.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gif/colour/Palettes.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/GIFPalettes.h"
#include "gif/render/RenderTexts.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::AddFrame;
using test::MaskBit;
using test::SetGlobalColors;

// The bitmap keeps raw indices and the frame's own palette, and its mask comes with it, so
// MaskNeeded stays false and a mask bit is set exactly where the index equals the transparent
// index 2.
TEST(FrameRendering, PlainRenderingKeepsIndicesAndMasksTheTransparentOnes) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    // 19 pixels wide, so a mask row spans three bytes.
    std::vector<std::uint8_t> pixels(19 * 2, 1);
    // Transparent pixels at x 0, 9 and 18 fall in the first, second and third mask bytes of a row;
    // index 0 at (3, 1) checks that other indices stay unmasked.
    pixels[0] = 2;
    pixels[9] = 2;
    pixels[19 + 18] = 2;
    pixels[19 + 3] = 0;
    TGIFSubImage& frame = AddFrame(
        document,
        {0, 0, 19, 2, pixels, {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)}, std::uint8_t{2}});
    const TBitmap* bitmap = FrameBitmap(frame);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(test::TableOf(*bitmap),
              test::RenderedTable(frame.LocalColors().CreatePaletteHandle()));
    EXPECT_FALSE(test::CacheOf(frame).MaskNeeded);
    ASSERT_NE(test::CacheOf(frame).Mask.get(), nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 19; ++x) {
            const std::uint8_t index = pixels[static_cast<std::size_t>(y * 19 + x)];
            EXPECT_EQ(bitmap->ScanLine(y)[x], index) << x << "," << y;
            EXPECT_EQ(MaskBit(*test::CacheOf(frame).Mask, x, y), index == 2) << x << "," << y;
        }
    }
    // A second call returns the cached bitmap instead of rendering again.
    EXPECT_EQ(FrameBitmap(frame), bitmap);
    EXPECT_TRUE(MaskReady(frame));
}

TEST(FrameRendering, TransparentFrameWithoutTransparentPixelsHasNoMask) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame =
        AddFrame(document, {0, 0, 2, 1, {0, 0}, {clBlack, clWhite}, std::uint8_t{1}});
    ASSERT_NE(FrameBitmap(frame), nullptr);
    // Index 1 is transparent but no pixel uses it, so no mask is made and MaskReady reports false.
    EXPECT_EQ(test::CacheOf(frame).Mask.get(), nullptr);
    EXPECT_FALSE(MaskReady(frame));
}

// A mask asked for again is built with the frame's own transparent index.
TEST(FrameRendering, MaskReadyRendersAgainWhenAMaskIsNeeded) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame =
        AddFrame(document, {0, 0, 3, 1, {0, 1, 2}, {clBlack, clWhite, clBlack}, std::uint8_t{1}});
    const TBitmap* first = FrameBitmap(frame);
    ASSERT_NE(first, nullptr);
    // Setting MaskNeeded makes MaskReady render again; the new mask marks only x 1, the pixel
    // holding index 1.
    test::CacheOf(frame).MaskNeeded = true;
    ASSERT_TRUE(MaskReady(frame));
    EXPECT_FALSE(MaskBit(*test::CacheOf(frame).Mask, 0, 0));
    EXPECT_TRUE(MaskBit(*test::CacheOf(frame).Mask, 1, 0));
    EXPECT_FALSE(MaskBit(*test::CacheOf(frame).Mask, 2, 0));
}

TEST(FrameRendering, DitheredAtDepth8MapsIntoTheCubeAndFillsTransparentPixels) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering(8);
    TGIFImage document(rendering);
    ASSERT_NE(RendererOf(document), nullptr);
    ASSERT_TRUE(RendererOf(document)->PaletteDisplay());
    ASSERT_TRUE(DitherActive(document));
    // Colours on the cube map exactly; white transparent pixels take the fill value 216,
    // one beyond the cube, which shows black.
    const std::vector<TColor> colors{RGB(51, 102, 153), RGB(255, 0, 51), clWhite};
    const std::vector<std::uint8_t> pixels{0, 2, 1, 1, 0,   // left to right
                                           2, 1, 0, 2, 1};  // right to left
    TGIFSubImage& frame = AddFrame(document, {0, 0, 5, 2, pixels, colors, std::uint8_t{2}});
    const TBitmap* bitmap = FrameBitmap(frame);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(test::TableOf(*bitmap), test::RenderedTable(MakeWebCubePalette()));
    ASSERT_NE(test::CacheOf(frame).Mask.get(), nullptr);
    // Cube index is 36 R + 6 G + B in steps of 51: RGB(51, 102, 153) gives 36 + 12 + 3 = 51 and
    // RGB(255, 0, 51) gives 180 + 0 + 1 = 181.
    const std::uint8_t cubeOf0 = 36 * 1 + 6 * 2 + 3;
    const std::uint8_t cubeOf1 = 36 * 5 + 0 + 1;
    // White by the fill formula below: 180 + 30 + 5 + 1 = 216.
    const std::vector<std::uint8_t> expected{cubeOf0, 216,     cubeOf1, cubeOf1, cubeOf0,
                                             216,     cubeOf1, cubeOf0, 216,     cubeOf1};
    for (int i = 0; i < 10; ++i) {
        const int x = i % 5;
        const int y = i / 5;
        EXPECT_EQ(bitmap->ScanLine(y)[x], expected[static_cast<std::size_t>(i)]) << i;
        // Mask bits follow the transparent index, not the values written into the bitmap.
        EXPECT_EQ(MaskBit(*test::CacheOf(frame).Mask, x, y),
                  pixels[static_cast<std::size_t>(i)] == 2)
            << i;
    }
    EXPECT_EQ(bitmap->Pixel(1, 0), clBlack);
}

TEST(FrameRendering, FillValueFollowsTheTransparentColour) {
    struct Case {
        TColor Transparent;
        std::uint8_t Fill;
    };
    // MulDiv(36, R, 51) + MulDiv(6, G, 51) + B div 51 + 1.
    const std::vector<Case> cases{
        {RGB(0, 0, 0), 1}, {RGB(0, 0, 255), 6}, {RGB(51, 51, 51), 44}, {RGB(25, 26, 50), 22}};
    // For RGB(25, 26, 50): MulDiv(36, 25, 51) rounds 17.6 to 18, MulDiv(6, 26, 51) rounds 3.06 to
    // 3, 50 div 51 is 0, and 18 + 3 + 0 + 1 = 22; the first two terms round while the blue term
    // truncates.
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Transparent);
        TGIFImage document(rendering);
        // Index 0 is both the tested colour and the transparent index, so pixel (0, 0) receives
        // the fill value.
        TGIFSubImage& frame = AddFrame(
            document, {0, 0, 2, 1, {0, 1}, {c.Transparent, RGB(0, 0, 0)}, std::uint8_t{0}});
        const TBitmap* bitmap = FrameBitmap(frame);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->ScanLine(0)[0], c.Fill);
    }
}

// Transparent pixels take no part in the error diffusion: the visible pixels of a grey
// off the cube still average to that grey.
TEST(FrameRendering, DitheringDiffusesAroundTransparentPixels) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering(8);
    TGIFImage document(rendering);
    constexpr int size = 32;
    // Every third pixel in reading order is made transparent with black index 1; grey 120 lies
    // between cube levels 102 and 153, and if the black fed the diffusion the visible average
    // would sink below 120.
    std::vector<std::uint8_t> pixels(size * size, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 1;
    }
    TGIFSubImage& frame = AddFrame(
        document, {0, 0, size, size, pixels, {RGB(120, 120, 120), clBlack}, std::uint8_t{1}});
    const TBitmap* bitmap = FrameBitmap(frame);
    ASSERT_NE(bitmap, nullptr);
    long long sum = 0;
    int visible = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!MaskBit(*test::CacheOf(frame).Mask, x, y)) {
                // The low byte is one channel of the colour; the grey has all three equal, so one
                // suffices.
                sum += bitmap->Pixel(x, y) & 0xFF;
                ++visible;
            }
        }
    }
    EXPECT_NEAR(static_cast<double>(sum) / visible, 120.0, 4.0);
}

TEST(FrameRendering, LargeFramesAroundTheCheapFirstStepRenderAlike) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    // Two heights one row apart must render alike: sampled rows and columns hold their indices, i
    // % 7 of the pixel's position.
    for (const int height : {500, 501}) {
        SCOPED_TRACE(height);
        TGIFImage document(rendering);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(1000) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint8_t>(i % 7);
        }
        std::vector<TColor> colors;
        for (int i = 0; i < 7; ++i) {
            colors.push_back(RGB(static_cast<std::uint8_t>(30 * i), 0, 0));
        }
        TGIFSubImage& frame = AddFrame(document, {0, 0, 1000, height, pixels, colors});
        const TBitmap* bitmap = FrameBitmap(frame);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->PixelFormat(), TPixelFormat::pf8bit);
        ASSERT_EQ(bitmap->Height(), height);
        for (const int y : {0, height / 2, height - 1}) {
            for (const int x : {0, 1, 999}) {
                EXPECT_EQ(bitmap->ScanLine(y)[x], pixels[static_cast<std::size_t>(y) * 1000 + x]);
            }
        }
    }
}

// One progress report as the handler received it, with the percent widened to int.
struct Report {
    const TObject* Sender;
    TProgressStage Stage;
    int Percent;
    std::string Message;
};

// Records the document's progress reports; a running report above abortAbove percent
// cancels the operation. The reports live as long as the document's handler.
const std::vector<Report>& RecordProgress(TGIFImage& document, int abortAbove = 100) {
    // Shared with the handler so the reports outlive this function; the returned reference stays
    // valid while document.OnProgress keeps this lambda.
    auto reports = std::make_shared<std::vector<Report>>();
    document.OnProgress = [reports, abortAbove](const TObject& sender, TProgressStage stage,
                                                std::uint8_t percent, bool, const TRect&,
                                                const std::string& message) {
        reports->push_back({&sender, stage, percent, message});
        if (stage == TProgressStage::psRunning && percent > abortAbove) {
            // Throwing EAbort from the handler is what cancels a rendering.
            throw EAbort();
        }
    };
    return *reports;
}

TEST(FrameRendering, ReportsRenderingProgressEvery32Rows) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame =
        AddFrame(document, {0, 0, 1, 70, std::vector<std::uint8_t>(70, 0), {clBlack}});
    const std::vector<Report>& reports = RecordProgress(document);
    ASSERT_NE(FrameBitmap(frame), nullptr);
    // Running reports come at rows 0, 32 and 64 of 70, rounded to percent: 32 * 100 / 70 = 45.7
    // gives 46 and 64 * 100 / 70 = 91.4 gives 91.
    const std::vector<std::pair<TProgressStage, int>> expected{{TProgressStage::psStarting, 0},
                                                               {TProgressStage::psRunning, 0},
                                                               {TProgressStage::psRunning, 46},
                                                               {TProgressStage::psRunning, 91},
                                                               {TProgressStage::psEnding, 100}};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Sender, &frame);
        EXPECT_EQ(reports[i].Stage, expected[i].first) << i;
        EXPECT_EQ(reports[i].Percent, expected[i].second) << i;
        EXPECT_EQ(reports[i].Message, giftexts::Rendering);
    }
}

TEST(FrameRendering, CancelledRenderingLeavesNoBitmap) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame =
        AddFrame(document, {0, 0, 1, 40, std::vector<std::uint8_t>(40, 0), {clBlack}});
    // The second running report (row 32) cancels.
    const std::vector<Report>& reports = RecordProgress(document, 0);
    // The second running report, row 32 of 40, is 80 percent, above 0, so it throws and no bitmap
    // or rendering is kept.
    EXPECT_EQ(FrameBitmap(frame), nullptr);
    EXPECT_EQ(test::CacheOf(frame).Rendering.get(), nullptr);
    ASSERT_FALSE(reports.empty());
    // A cancelled rendering still ends with an ending report, at 0 percent instead of 100.
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports.back().Percent, 0);
}

TEST(FrameRendering, EmptyFrameRendersToNothing) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame = AddFrame(document, {0, 0, 0, 0, {}, {clBlack}});
    // A frame of zero width and height yields no bitmap at all.
    EXPECT_EQ(FrameBitmap(frame), nullptr);
}

TEST(FramePalette, FollowsRenderedBitmapCacheCubeLocalThenDocument) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    SetGlobalColors(document, {RGB(7, 7, 7), RGB(8, 8, 8)});
    TGIFSubImage& local = AddFrame(document, {0, 0, 1, 1, {0}, {RGB(1, 2, 3)}});
    // This frame has no colour table of its own, so it falls back to the document's two global
    // colours.
    TGIFSubImage& global = AddFrame(document, {0, 0, 1, 1, {0}});

    // Palette entries carry PC_NOCOLLAPSE, and the local palette is cached on first request.
    EXPECT_EQ(FramePalette(local), TPalette({{1, 2, 3, PC_NOCOLLAPSE}}));
    EXPECT_EQ(test::CacheOf(local).Palette, TPalette({{1, 2, 3, PC_NOCOLLAPSE}}));
    // A frame without its own table takes the document's palette without caching it.
    EXPECT_EQ(FramePalette(global), document.GlobalColors().CreatePaletteHandle());
    EXPECT_TRUE(test::CacheOf(global).Palette.Empty());
    EXPECT_EQ(RendererOf(document)->PaletteHandle(), document.GlobalColors().CreatePaletteHandle());

    // A rendered bitmap's palette comes first; a changed table drops both caches.
    ASSERT_NE(FrameBitmap(local), nullptr);
    local.LocalColors().AddColor(RGB(4, 5, 6));
    EXPECT_EQ(test::CacheOf(local).Rendering.get(), nullptr);
    // Rebuilt from the two-colour table, since the rendering that held the old palette was
    // dropped.
    EXPECT_EQ(FramePalette(local).Count(), 2u);

    // With dithering forced on, a frame without a cached palette gets the cube.
    document.PaintOptions = soDither;
    // Changing the table again clears the cached palette, so the cube, which ranks before the
    // local table, is returned.
    local.LocalColors().AddColor(RGB(9, 9, 9));
    EXPECT_EQ(FramePalette(local), MakeWebCubePalette());
}

TEST(ScreenPalette, DocumentOrder) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage empty(rendering);
    // A document with no frames gives an empty palette.
    EXPECT_TRUE(ScreenPalette(empty).Empty());

    TGIFImage localOnly(rendering);
    AddFrame(localOnly, {0, 0, 1, 1, {0}, {RGB(1, 2, 3)}});
    // With no global colours the frame's local table becomes the screen palette, but the
    // renderer's handle is not set from it.
    EXPECT_EQ(ScreenPalette(localOnly), TPalette({{1, 2, 3, PC_NOCOLLAPSE}}));
    EXPECT_TRUE(RendererOf(localOnly)->PaletteHandle().Empty());

    TGIFImage dithered(rendering);
    dithered.PaintOptions = soDither;
    SetGlobalColors(dithered, {clBlack});
    // Dithering wins over the global table, and the cube is also stored as the renderer's palette
    // handle.
    EXPECT_EQ(ScreenPalette(dithered), MakeWebCubePalette());
    EXPECT_EQ(RendererOf(dithered)->PaletteHandle(), MakeWebCubePalette());
}

TEST(DitherActive, OptionsAndDisplay) {
    struct Case {
        int Depth;
        TGIFShowOptions Options;
        bool Expected;
    };
    // soDither alone dithers even at 24 bits and soAutoDither alone does not at 8; together they
    // dither at 4 bits but not at 16.
    const std::vector<Case> cases{
        {8, DefaultPaintOptions, true},
        {24, DefaultPaintOptions, false},
        {24, soDither, true},
        {8, soAutoDither, false},
        {16, soDither | soAutoDither, false},
        {4, soDither | soAutoDither, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Depth) + " " + std::to_string(c.Options));
        const std::shared_ptr<const TGIFLayers> rendering = test::Rendering(c.Depth);
        TGIFImage document(rendering);
        document.PaintOptions = c.Options;
        EXPECT_EQ(DitherActive(document), c.Expected);
    }
}

}  // namespace
}  // namespace pixmoor
