/*
 * Exercises Tidy, CanAddTransparentColor and AllocTransparentIndex on small documents built with
 * AddFrame or Assign. The cases cover cropping to visible pixels, dropping frames and extensions
 * that show nothing, and moving the delays of deleted frames. They also cover merging repeated
 * pixels into transparency as disposal methods allow, and compacting colour tables. Others check
 * that a given palette or an overlong delay is refused with a GIFException. Every document uses
 * the fixture's importing layers.
 */
#include <gtest/gtest.h>

#include "ColourTestSupport.h"
#include "GIFTestDocuments.h"
#include "gif/colour/FrameMerge.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFApplicationExtension.h"
#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFTexts.h"

namespace pixmoor {
namespace {

using test::AddFrame;
using test::FramePixels;
using test::FrameSpec;

constexpr TTidyOptions WizardOptions = toCrop | toCleanup | toColorTable | toReduceColors;
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

void WizardTidy(TGIFImage& document) {
    Tidy(document, WizardOptions, TReductionKind::rkOctree, TDitherKind::dkNearest, 8);
}

class TidyTest : public ::testing::Test {
protected:
    const std::shared_ptr<const TGIFLayers> m_importing = test::Importing();
};

// The wizard's call on a fresh opaque avatar only compacts and sorts its cube table.
TEST_F(TidyTest, OpaqueAvatarKeepsItsFrameWithACompactSortedTable) {
    TGIFImage document(m_importing);
    document.Assign(test::MakeBitmap24(3, 1, {Red, clWhite, Red}));
    std::vector<test::ProgressReport> reports;
    // Recording starts after Assign, so the reports checked below come from Tidy alone.
    test::RecordProgress(document, reports);
    WizardTidy(document);
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    EXPECT_EQ(test::TableColors(frame.LocalColors()), (std::vector<TColor>{Red, clWhite}));
    EXPECT_TRUE(frame.LocalColors().Sorted());
    // After sorting, index 0 is Red and 1 is white, so the row Red, white, Red reads 0, 1, 0.
    EXPECT_EQ(FramePixels(frame), (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(frame.FrameRect(), (TRect{0, 0, 3, 1}));
    EXPECT_EQ(frame.FrameExtensions().ItemCount(), 0);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().Message, giftexts::Optimizing);
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports.back().Percent, 100);
}

// A transparent avatar is cropped to its visible pixels and keeps its control extension.
TEST_F(TidyTest, TransparentAvatarIsCroppedToItsVisiblePixels) {
    TGIFImage document(m_importing);
    TBitmap bitmap = test::MakeBitmap24(4, 3,
                                        {clWhite, clWhite, clWhite, clWhite,  //
                                         clWhite, Red, Blue, clWhite,         //
                                         clWhite, clWhite, Red, clWhite});
    bitmap.SetTransparent(true);
    document.Assign(bitmap);
    WizardTidy(document);
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    // The visible pixels lie in columns 1-2 and rows 1-2. The rect, given as left, top, right and
    // bottom, is {1, 1, 3, 3} and holds 4 pixels.
    EXPECT_EQ(frame.FrameRect(), (TRect{1, 1, 3, 3}));
    ASSERT_NE(frame.ControlExtension(), nullptr);
    const std::uint8_t t = frame.ControlExtension()->TransparentIndex();
    const std::vector<TColor> table = test::TableColors(frame.LocalColors());
    const std::vector<std::uint8_t> pixels = FramePixels(frame);
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(table[pixels[0]], Red);
    EXPECT_EQ(table[pixels[1]], Blue);
    // The white pixel at (1, 2) lies inside the box, so it stays, as the transparent index.
    EXPECT_EQ(pixels[2], t);
    EXPECT_EQ(table[pixels[3]], Red);
    // Cropping changes the frame, not the logical screen, which stays 4 wide.
    EXPECT_EQ(document.LogicalWidth(), 4);
}

TEST_F(TidyTest, FramesAndTransparencyThatShowNothingGo) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Pixels;
        int FramesLeft;
        bool Transparent;
    };
    // Both frames are 2x2 with index 1 transparent. With all four pixels at 1 nothing shows, and
    // the frame goes. With all at 0, index 1 is never used, so the frame stays but loses its
    // transparency and its control extension.
    for (const Case& c : {Case{"all transparent", {1, 1, 1, 1}, 0, false},
                          Case{"transparent index unused", {0, 0, 0, 0}, 1, false}}) {
        TGIFImage document(m_importing);
        AddFrame(document, {0, 0, 2, 2, c.Pixels, {Red, clBlack}, 1});
        WizardTidy(document);
        ASSERT_EQ(document.Frames().ItemCount(), c.FramesLeft) << c.Name;
        if (c.FramesLeft == 1) {
            const TGIFSubImage& frame = document.Frames().ItemAt(0);
            EXPECT_FALSE(frame.HasTransparency()) << c.Name;
            EXPECT_EQ(frame.ControlExtension(), nullptr) << c.Name;
            EXPECT_EQ(frame.FrameExtensions().ItemCount(), 0) << c.Name;
        }
    }
}

// Comments always go; a looping extension stays only on the first of several frames.
TEST_F(TidyTest, CleanupKeepsOnlyALoopThatCanLoop) {
    // Each frame gets a loop and a comment extension. toCleanup is the only option, with no
    // reduction.
    for (const int frames : {1, 2}) {
        TGIFImage document(m_importing);
        for (int index = 0; index < frames; ++index) {
            TGIFSubImage& frame = AddFrame(document, {0, 0, 1, 1, {0}, {Red}, {}});
            frame.FrameExtensions().Append(std::make_unique<TGIFAppExtNSLoop>(frame));
            frame.FrameExtensions().Append(std::make_unique<TGIFCommentExtension>(frame));
        }
        Tidy(document, toCleanup, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
        ASSERT_EQ(document.Frames().ItemCount(), frames);
        const TGIFExtensionList& first = document.Frames().ItemAt(0).FrameExtensions();
        ASSERT_EQ(first.ItemCount(), frames == 2 ? 1 : 0) << frames;
        if (frames == 2) {
            EXPECT_NE(dynamic_cast<const TGIFAppExtNSLoop*>(&first.ItemAt(0)), nullptr);
            EXPECT_EQ(document.Frames().ItemAt(1).FrameExtensions().ItemCount(), 0);
        }
    }
}

// toReduceColors reduces nothing; without toCleanup it refuses a given palette, after
// the other work has been done.
TEST_F(TidyTest, GivenPaletteIsAnInvalidReductionMethodWithoutCleanup) {
    struct Case {
        TTidyOptions Options;
        TReductionKind Kind;
        bool Fails;
    };
    // Only the first case fails: a given palette without toCleanup. With toCleanup the same kind
    // passes, and rkOctree passes without either.
    for (const Case& c : {Case{toReduceColors | toColorTable, TReductionKind::rkGivenPalette, true},
                          Case{toReduceColors | toCleanup, TReductionKind::rkGivenPalette, false},
                          Case{toReduceColors, TReductionKind::rkOctree, false}}) {
        TGIFImage document(m_importing);
        // The 2x1 frame uses only index 1 of its two colours, so compacting leaves 1 entry. That
        // is how the failing case shows the table work ran before the refusal.
        AddFrame(document, {0, 0, 2, 1, {1, 1}, {Red, Blue}, {}});
        std::vector<test::ProgressReport> reports;
        test::RecordProgress(document, reports);
        if (c.Fails) {
            try {
                Tidy(document, c.Options, c.Kind, TDitherKind::dkNearest, 8);
                FAIL() << "no error";
            } catch (const GIFException& error) {
                EXPECT_STREQ(error.what(), giftexts::InvalidReductionMethod);
            }
            EXPECT_EQ(document.Frames().ItemAt(0).LocalColors().Count(), 1) << "compacted first";
            // The refusal still closes progress with a psEnding report, at 0 percent.
            EXPECT_EQ(reports.back().Percent, 0);
        } else {
            EXPECT_NO_THROW(Tidy(document, c.Options, c.Kind, TDitherKind::dkNearest, 8));
        }
        EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    }
}

// A cropped-away frame hands its delay to the transparent frame before it; a sum that no
// longer fits 16 bits is refused.
TEST_F(TidyTest, DelayOfADeletedFrameMovesBackUnlessItOverflows) {
    // Frame 0 has index 1 transparent and delay 40. Frame 1 shows only index 1, so toCrop deletes
    // it and adds its delay to frame 0: 40 + 100 = 140. With 65500 the sum, 65540, exceeds 65535
    // and DelayTooLong is thrown.
    for (const std::uint16_t delay : {std::uint16_t{100}, std::uint16_t{65500}}) {
        TGIFImage document(m_importing);
        AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, clBlack}, 1, 40});
        AddFrame(document, {0, 0, 2, 1, {1, 1}, {Red, clBlack}, 1, delay});
        if (delay == 65500) {
            try {
                Tidy(document, toCrop, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
                FAIL() << "no error";
            } catch (const GIFException& error) {
                EXPECT_STREQ(error.what(), giftexts::DelayTooLong);
            }
            // The refused sum leaves frame 0's delay at 40.
            EXPECT_EQ(document.Frames().ItemAt(0).ControlExtension()->Delay(), 40);
            continue;
        }
        Tidy(document, toCrop, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
        ASSERT_EQ(document.Frames().ItemCount(), 1);
        EXPECT_EQ(document.Frames().ItemAt(0).ControlExtension()->Delay(), 140);
        // Frame 0's own index-1 pixel is transparent too, so the frame is cropped to its red
        // pixel.
        EXPECT_EQ(document.Frames().ItemAt(0).FrameRect(), (TRect{0, 0, 1, 1}));
    }
}

// Only a transparent frame before a cropped-away one shows through for its time; an
// opaque one keeps its own delay.
TEST_F(TidyTest, AnOpaqueFrameKeepsItsDelay) {
    TGIFImage document(m_importing);
    // The first frame has no transparent index, so the deleted frame's 100 is not added to its 40.
    AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, clBlack}, {}, 40});
    AddFrame(document, {0, 0, 2, 1, {1, 1}, {Red, clBlack}, 1, 100});
    Tidy(document, toCrop, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    EXPECT_EQ(document.Frames().ItemAt(0).ControlExtension()->Delay(), 40);
}

// Merging looks through a frame below only where it is gone when the next one shows: a
// restore-previous frame is looked through, and nothing merges over a restore-to-
// background frame.
TEST_F(TidyTest, MergeLooksThroughOnlyAsTheDisposalMethodsAllow) {
    struct Case {
        const char* Name;
        std::uint8_t Disposal;
        std::vector<std::uint8_t> Middle;
        bool TopMerges;
    };
    // Bottom and top are both {0, 1}. Over disposal 3, the middle {1, 0} is gone when the top
    // shows, so the top is compared with the bottom and both pixels turn transparent. Over
    // disposal 2, the middle {0, 1} matches the top, yet the top stays {0, 1} without
    // transparency.
    for (const Case& c : {Case{"over restore-previous", 3, {1, 0}, true},
                          Case{"over restore-to-background", 2, {0, 1}, false}}) {
        TGIFImage document(m_importing);
        AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, Blue}, {}});
        AddFrame(document, {0, 0, 2, 1, c.Middle, {Red, Blue}, {}, 10, c.Disposal});
        const TGIFSubImage& top = AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, Blue}, {}});
        Tidy(document, toMerge, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
        ASSERT_EQ(top.HasTransparency(), c.TopMerges) << c.Name;
        if (c.TopMerges) {
            const std::uint8_t t = top.ControlExtension()->TransparentIndex();
            EXPECT_EQ(FramePixels(top), (std::vector<std::uint8_t>{t, t})) << c.Name;
        } else {
            EXPECT_EQ(FramePixels(top), (std::vector<std::uint8_t>{0, 1})) << c.Name;
        }
    }
}

// A disposal method does nothing when the next frame covers the whole of the frame with
// opaque pixels; edges that meet count as covered.
TEST_F(TidyTest, CleanupDropsDisposalThatTheNextFrameHides) {
    struct Case {
        const char* Name;
        FrameSpec Lower;
        FrameSpec Upper;
        std::uint8_t Disposal;
    };
    // Lower frames are given as left, top, width, height. 0,0,2,1 matches the upper frame and is
    // covered. 1,0,1,1 ends at the upper's right edge x = 2 and is covered. 1,0,2,1 reaches x = 3,
    // past that edge, so its disposal stays. An upper frame with transparent index 0 shows pixel 0
    // as a hole, so it does not cover.
    const Case cases[] = {
        {"same size",
         {0, 0, 2, 1, {0, 1}, {Red, Blue}, {}, 10, 2},
         {0, 0, 2, 1, {1, 0}, {Red, Blue}, {}},
         0},
        {"same right edge",
         {1, 0, 1, 1, {0}, {Red, Blue}, {}, 10, 3},
         {0, 0, 2, 1, {1, 0}, {Red, Blue}, {}},
         0},
        {"reaching past the right edge",
         {1, 0, 2, 1, {0, 1}, {Red, Blue}, {}, 10, 2},
         {0, 0, 2, 1, {1, 0}, {Red, Blue}, {}},
         2},
        {"under a transparent frame",
         {0, 0, 2, 1, {0, 1}, {Red, Blue}, {}, 10, 2},
         {0, 0, 2, 1, {1, 0}, {Red, Blue}, 0},
         2},
    };
    for (const Case& c : cases) {
        TGIFImage document(m_importing);
        const TGIFSubImage& lower = AddFrame(document, c.Lower);
        AddFrame(document, c.Upper);
        Tidy(document, toCleanup, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
        ASSERT_NE(lower.ControlExtension(), nullptr) << c.Name;
        EXPECT_EQ(lower.ControlExtension()->DisposalMethod(), c.Disposal) << c.Name;
    }
}

// A lone frame has nothing to wait for: a control extension that holds only a delay goes.
// With a second frame the delay counts and the extension stays.
TEST_F(TidyTest, CleanupDropsALoneFramesDelay) {
    // Each frame is 1x1 with delay 50 and no transparent index.
    for (const int frames : {1, 2}) {
        TGIFImage document(m_importing);
        for (int index = 0; index < frames; ++index) {
            AddFrame(document, {0, 0, 1, 1, {0}, {Red}, {}, 50});
        }
        Tidy(document, toCleanup, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
        ASSERT_EQ(document.Frames().ItemCount(), frames);
        const TGIFSubImage& first = document.Frames().ItemAt(0);
        EXPECT_EQ(first.ControlExtension() != nullptr, frames == 2) << frames;
        EXPECT_EQ(first.FrameExtensions().ItemCount(), frames == 2 ? 1 : 0) << frames;
    }
}

// Pixels that repeat the frame below become transparent: the same index in a shared
// table, or the same colour in another table.
TEST_F(TidyTest, MergeMakesRepeatedPixelsTransparent) {
    TGIFImage document(m_importing);
    // Frame 1 covers x = 1..2 over Blue, Red, and its pixels are Blue, Blue. The first repeats
    // Blue and becomes transparent; the second differs from Red and keeps index 1.
    AddFrame(document, {0, 0, 3, 1, {0, 1, 0}, {Red, Blue}, {}});
    TGIFSubImage& frame = AddFrame(document, {1, 0, 2, 1, {1, 1}, {Red, Blue}, {}});
    Tidy(document, toMerge, TReductionKind::rkNone, TDitherKind::dkNearest, 8);
    ASSERT_TRUE(frame.HasTransparency());
    EXPECT_EQ(frame.ControlExtension()->TransparentIndex(), 2);
    EXPECT_EQ(test::TableColors(frame.LocalColors()), (std::vector<TColor>{Red, Blue, clBlack}));
    EXPECT_EQ(FramePixels(frame), (std::vector<std::uint8_t>{2, 1}));
}

// A frame on the global table may share another frame's transparent index, but not when
// it shows pixels of that index itself.
TEST_F(TidyTest, TransparentIndexIsSharedOnlyWhenUnused) {
    // The global table is Red, Blue, white, and frame 0 marks index 2 transparent. With own = 0,
    // frame 1 shows indices 0 and 1, so it can share 2 and the table stays at 3. With own = 2, it
    // shows white itself, so a fourth entry, index 3, is allocated.
    for (const std::uint8_t own : {std::uint8_t{0}, std::uint8_t{2}}) {
        TGIFImage document(m_importing);
        for (TColor color : {Red, Blue, clWhite}) {
            document.GlobalColors().AddColor(color);
        }
        AddFrame(document, {0, 0, 1, 1, {2}, {}, 2});
        TGIFSubImage& frame = AddFrame(document, {0, 0, 2, 1, {own, 1}, {}, {}});
        EXPECT_TRUE(CanAddTransparentColor(frame));
        EXPECT_EQ(AllocTransparentIndex(frame), own == 2 ? 3 : 2);
        EXPECT_EQ(document.GlobalColors().Count(), own == 2 ? 4 : 3);
    }
}

TEST_F(TidyTest, FullTablesLeaveNoRoomForATransparentColour) {
    TGIFImage document(m_importing);
    std::vector<TColor> colors;
    // 256 distinct reds fill a local table; dropping one leaves a free slot.
    for (int index = 0; index < 256; ++index) {
        colors.push_back(RGB(index, 0, 0));
    }
    const TGIFSubImage& full = AddFrame(document, {0, 0, 1, 1, {0}, colors, {}});
    colors.pop_back();
    const TGIFSubImage& roomy = AddFrame(document, {0, 0, 1, 1, {0}, colors, {}});
    // A frame with no local colours, in a document whose global table is empty, also gets false.
    const TGIFSubImage& none = AddFrame(document, {0, 0, 1, 1, {0}, {}, {}});
    EXPECT_FALSE(CanAddTransparentColor(full));
    EXPECT_TRUE(CanAddTransparentColor(roomy));
    EXPECT_FALSE(CanAddTransparentColor(none));
}

}  // namespace
}  // namespace pixmoor
