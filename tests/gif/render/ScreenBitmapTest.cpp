/*
 * Tests the bitmap that stands for a whole GIF document. Fixture files are compared pixel by pixel
 * with giflib's composition of their first frame. Hand-built documents check that a screen-sized
 * frame gets an 8-bit bitmap with its own table and ignores its offset, and that a smaller frame
 * sits on white. They also check the failure without any colour table, the empty result for a
 * document without frames, and that screen or table changes drop the kept bitmap. A last test
 * checks that the transparency query looks at every frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gif/model/GIFTexts.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "gif/render/ScreenBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/render/GiflibScreen.h"
#include "tests/gif/render/RenderTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::AddFrame;
using test::SetGlobalColors;

using test::FixturePath;

std::vector<std::filesystem::path> FixtureGifs() {
    std::vector<std::filesystem::path> files;
    // Both folders are scanned, and the sort fixes the order of the run and of its failures
    // whatever order the directory gives.
    for (const char* folder : {"wuffs", "wuffs/artificial-gif"}) {
        for (const auto& entry : std::filesystem::directory_iterator(FixturePath(folder))) {
            if (entry.path().extension() == ".gif") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Where the two pictures first differ, for a readable failure.
std::string FirstDifference(const TBitmap& bitmap, const test::GiflibScreen& expected) {
    // Scans row by row and stops at the first mismatch; the sizes are asserted equal before this
    // is called, and an empty string means every pixel matched.
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            if (bitmap.Pixel(x, y) != expected.At(x, y)) {
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

TEST(ScreenBitmap, FixtureGifsGiveTheFirstFrameThatGiflibsIndicesCompose) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    int compared = 0;
    for (const std::filesystem::path& file : FixtureGifs()) {
        SCOPED_TRACE(file.string());
        const std::optional<test::GiflibScreen> expected = test::GiflibFirstFrame(file);
        TGIFImage document(rendering);
        try {
            document.LoadFromFile(file.string());
        } catch (const EInvalidGraphic&) {
            continue;  // refusing damaged files is the reader's business, tested there
        }
        // A file giflib could not compose is skipped only after our own load has succeeded, so an
        // unexpected exception from our reader still fails the test.
        if (!expected) {
            continue;
        }
        TBitmap bitmap;
        bitmap.Assign(document);
        ASSERT_EQ(bitmap.Width(), expected->Width);
        ASSERT_EQ(bitmap.Height(), expected->Height);
        EXPECT_EQ(FirstDifference(bitmap, *expected), "");
        // Only compared files are counted, so the lower bound below keeps a run that skips
        // everything from passing.
        ++compared;
    }
    // Every wuffs picture and most artificial ones load in both decoders.
    EXPECT_GE(compared, 20);
}

TEST(ScreenBitmap, ScreenSizedFrameGivesItsOwn8BitBitmapWithItsTable) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    SetGlobalColors(document, {clBlack, clWhite});
    // The frame covers the whole 3 x 1 screen with its own three-colour table and transparent
    // index 2. The indices {2, 1, 0} map through that table to RGB(1,2,3), RGB(40,50,60) and
    // RGB(10,20,30); the global black and white are not used.
    AddFrame(
        document,
        {0, 0, 3, 1, {2, 1, 0}, {RGB(10, 20, 30), RGB(40, 50, 60), RGB(1, 2, 3)}, std::uint8_t{2}});
    const TBitmap* bitmap = ScreenBitmap(document);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(test::TableOf(*bitmap),
              test::RenderedTable(document.Frames().ItemAt(0).LocalColors().CreatePaletteHandle()));
    // The transparent index keeps its table colour.
    EXPECT_EQ(test::ColorsOf(*bitmap),
              (std::vector<TColor>{RGB(1, 2, 3), RGB(40, 50, 60), RGB(10, 20, 30)}));
    // The same pointer comes back, so the bitmap is kept and reused while nothing changes.
    EXPECT_EQ(ScreenBitmap(document), bitmap);
}

// A 3 x 2 screen whose only frame has the screen's size but sits at (1, 1): as a file
// may say, though a frame placed through the model would have grown the screen.
TEST(ScreenBitmap, ScreenSizedFrameWithAnOffsetIsNotShifted) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    // GIF LZW with a minimum code size of 2 uses 4 as the clear code and 5 as the end code, so the
    // data decodes to the indices 0, 1, 1, 0, 0, 1.
    const test::GIFBytes file =
        test::GIFBytes(3, 2, 2).Image(1, 1, 3, 2).Codes(2, {4, 0, 1, 1, 0, 0, 1, 5}).Trailer();
    TMemoryStream stream(file.Data());
    TGIFImage document(rendering);
    document.LoadFromStream(stream);
    // The offset is confirmed to survive loading, so the unshifted result below comes from the
    // rendering and not from the reader.
    ASSERT_EQ(document.Frames().ItemAt(0).FrameLeft(), 1);
    const TBitmap* bitmap = ScreenBitmap(document);
    ASSERT_NE(bitmap, nullptr);
    const TColor grey0 = RGB(0, 0, 0);
    const TColor grey1 = RGB(1, 1, 1);
    // The six pixels equal the decoded indices at their own positions, read row by row: index 0
    // shows as RGB(0,0,0) and index 1 as RGB(1,1,1).
    EXPECT_EQ(test::ColorsOf(*bitmap),
              (std::vector<TColor>{grey0, grey1, grey1, grey0, grey0, grey1}));
}

TEST(ScreenBitmap, SmallerFrameSitsAtItsPlaceOnWhite) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    SetGlobalColors(document, {RGB(255, 0, 0), RGB(0, 255, 0)});
    document.SetLogicalWidth(4);
    document.SetLogicalHeight(3);
    // Transparent pixels are drawn opaquely in their table colour.
    AddFrame(document, {1, 1, 2, 1, {1, 0}, {}, std::uint8_t{0}});
    // This full-screen frame of index 0 (red) does not appear in the result: only the first frame
    // is drawn onto the white screen.
    AddFrame(document, {0, 0, 4, 3, std::vector<std::uint8_t>(12, 0)});
    const TBitmap* bitmap = ScreenBitmap(document);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_EQ(bitmap->Height(), 3);
    std::vector<TColor> expected(12, clWhite);
    // Row 1 starts at slot 4, so the frame's x = 1 and x = 2 land in slots 5 and 6: green for
    // index 1, then red for the transparent index 0.
    expected[5] = RGB(0, 255, 0);
    expected[6] = RGB(255, 0, 0);
    EXPECT_EQ(test::ColorsOf(*bitmap), expected);
}

TEST(ScreenBitmap, WithoutAnyColourTableRenderingFails) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    // A screen as wide as the 2 x 2 frame and one wider than it must both fail the same way.
    for (const int screenWidth : {2, 5}) {
        SCOPED_TRACE(screenWidth);
        TGIFImage document(rendering);
        document.SetLogicalWidth(static_cast<std::uint16_t>(screenWidth));
        AddFrame(document, {0, 0, 2, 2, {0, 1, 1, 0}});
        try {
            ScreenBitmap(document);
            FAIL() << "rendered without a colour table";
        } catch (const EInvalidGraphic& error) {
            EXPECT_STREQ(error.what(), giftexts::NoColorTable);
        }
        // After the failure the renderer must not still be marked inside a palette query and must
        // hold no document bitmap.
        EXPECT_FALSE(RendererOf(document)->InsidePaletteQuery);
        EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
    }
}

TEST(ScreenBitmap, DocumentWithoutFramesCopiesAsAnEmptyBitmap) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    // Without frames there is no screen bitmap, and assigning the document empties a 5 x 5 bitmap
    // rather than leaving its old size.
    EXPECT_EQ(ScreenBitmap(document), nullptr);
    TBitmap bitmap;
    bitmap.SetSize(5, 5);
    bitmap.Assign(document);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(ScreenBitmap, ChangesOfTheScreenDropTheDocumentBitmap) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    SetGlobalColors(document, {clBlack, clWhite});
    AddFrame(document, {0, 0, 2, 2, {0, 1, 1, 0}});
    int changes = 0;
    // Counts change notifications, and rendering the screen must raise at least one.
    document.OnChange = [&changes](TObject&) { ++changes; };
    ASSERT_NE(ScreenBitmap(document), nullptr);
    EXPECT_GT(changes, 0);
    // Widening the screen drops the kept bitmap. The next one is 3 wide, and its new column,
    // outside the 2 x 2 frame, is white.
    document.SetLogicalWidth(3);
    EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
    const TBitmap* wider = ScreenBitmap(document);
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->Width(), 3);
    EXPECT_EQ(wider->Pixel(2, 0), clWhite);
    document.GlobalColors().AddColor(RGB(9, 9, 9));
    EXPECT_EQ(RendererOf(document)->DocumentBitmap(), nullptr);
}

TEST(ScreenBitmap, AnyFrameTransparentLooksAtEveryFrame) {
    struct Case {
        const char* Name;
        std::vector<bool> Transparent;
        bool Expected;
    };
    const std::vector<Case> cases{
        {"none", {false, false}, false},
        {"first only", {true, false}, true},
        {"later only", {false, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each frame is 1 x 1 with pixel index 0, and a transparent frame marks index 1. In the
        // "later only" case only the third frame is transparent, so a query that stopped at the
        // first frame would answer false.
        TGIFImage document;
        SetGlobalColors(document, {clBlack, clWhite});
        for (const bool transparent : c.Transparent) {
            test::FrameSpec spec{0, 0, 1, 1, {0}};
            if (transparent) {
                spec.Transparent = 1;
            }
            AddFrame(document, spec);
        }
        EXPECT_EQ(AnyFrameTransparent(document), c.Expected);
    }
}

}  // namespace
}  // namespace pixmoor
