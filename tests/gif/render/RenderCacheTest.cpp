// Rendered bitmaps are caches of the pixels and the colour tables: a change of a table
// that a rendering depends on must never leave the old picture to be drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "gif/render/FrameRendering.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::AddFrame;
using test::ColorsOf;

constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Green = RGB(0, 255, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// The document as a picture holder would copy it into a bitmap.
std::vector<TColor> Screen(const TGIFImage& document) {
    TBitmap bitmap;
    bitmap.Assign(document);
    return ColorsOf(bitmap);
}

struct TableChange {
    const char* Name;
    bool Global;  // the frame draws with the global table, else with its own
};

// Render, change the table (drop red, add blue), render again: the new colours show,
// in the frame's bitmap and in the composed screen alike.
TEST(RenderCache, AChangedColourTableIsNeverDrawnStale) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    for (const TableChange& change :
         {TableChange{"global table", true}, TableChange{"local table", false}}) {
        SCOPED_TRACE(change.Name);
        TGIFImage document(rendering);
        const std::vector<TColor> colors{Red, Green};
        if (change.Global) {
            test::SetGlobalColors(document, colors);
        }
        TGIFSubImage& frame = AddFrame(
            document, {0, 0, 2, 1, {0, 1}, change.Global ? std::vector<TColor>{} : colors});
        ASSERT_NE(FrameBitmap(frame), nullptr);
        EXPECT_EQ(ColorsOf(*FrameBitmap(frame)), (std::vector<TColor>{Red, Green}));
        EXPECT_EQ(Screen(document), (std::vector<TColor>{Red, Green}));

        TGIFColorMap& table = change.Global ? static_cast<TGIFColorMap&>(document.GlobalColors())
                                            : frame.LocalColors();
        table.DeleteColor(0);
        table.AddColor(Blue);
        EXPECT_EQ(ColorsOf(*FrameBitmap(frame)), (std::vector<TColor>{Green, Blue}));
        EXPECT_EQ(Screen(document), (std::vector<TColor>{Green, Blue}));
    }
}

// The ways a frame's own table changes besides an edit: it is read, emptied or loaded
// again with the frame. Each must drop the old rendering, an emptied table giving way to
// the global one.
TEST(RenderCache, EveryWayOfReplacingATableDropsTheOldColours) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    struct Replacement {
        const char* Name;
        std::function<void(TGIFSubImage&)> Replace;
        std::vector<TColor> Shown;
    };
    const std::vector<TColor> global{Green, Blue};
    const std::vector<Replacement> replacements{
        {"frame loaded again with a table of its own",
         [&](TGIFSubImage& frame) {
             TGIFImage source(rendering);
             AddFrame(source, {0, 0, 2, 1, {0, 1}, {Blue, Red}});
             TMemoryStream stream;
             source.Frames().ItemAt(0).SaveToStream(stream);
             stream.SetPosition(0);
             frame.LoadFromStream(stream);
         },
         {Blue, Red}},
        {"table read",
         [](TGIFSubImage& frame) {
             const std::array<std::uint8_t, 6> bytes{0, 0, 255, 255, 0, 0};
             TMemoryStream stream;
             stream.WriteBuffer(bytes.data(), bytes.size());
             stream.SetPosition(0);
             frame.LocalColors().ReadTable(stream, 2);
         },
         {Blue, Red}},
        {"empty palette imported",
         [](TGIFSubImage& frame) { frame.LocalColors().ImportPalette(TPalette{}); }, global},
        {"table emptied", [](TGIFSubImage& frame) { frame.LocalColors().MakeEmpty(); }, global},
    };
    for (const Replacement& replacement : replacements) {
        SCOPED_TRACE(replacement.Name);
        TGIFImage document(rendering);
        test::SetGlobalColors(document, global);
        TGIFSubImage& frame = AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, Green}});
        ASSERT_EQ(ColorsOf(*FrameBitmap(frame)), (std::vector<TColor>{Red, Green}));
        ASSERT_EQ(Screen(document), (std::vector<TColor>{Red, Green}));
        replacement.Replace(frame);
        ASSERT_NE(FrameBitmap(frame), nullptr);
        EXPECT_EQ(ColorsOf(*FrameBitmap(frame)), replacement.Shown);
        EXPECT_EQ(Screen(document), replacement.Shown);
    }
}

// Without a global table, a frame without one of its own draws with the first frame's
// colours, so a change there reaches it too.
TEST(RenderCache, AFrameBorrowingTheFirstFramesColoursFollowsThem) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& first = AddFrame(document, {0, 0, 2, 1, {0, 0}, {Red, Green}});
    TGIFSubImage& borrower = AddFrame(document, {0, 0, 2, 1, {0, 1}});
    ASSERT_EQ(ColorsOf(*FrameBitmap(borrower)), (std::vector<TColor>{Red, Green}));
    first.LocalColors().DeleteColor(0);
    first.LocalColors().AddColor(Blue);
    EXPECT_EQ(ColorsOf(*FrameBitmap(borrower)), (std::vector<TColor>{Green, Blue}));
}

// The mask follows the pixels, not the colours: a new table keeps it, new pixels drop it.
TEST(RenderCache, TheMaskOutlivesAColourChangeButNotAPixelChange) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFSubImage& frame = AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, Green}, 1});
    ASSERT_NE(FrameBitmap(frame), nullptr);
    const TBitmap* mask = test::CacheOf(frame).Mask.get();
    ASSERT_NE(mask, nullptr);
    frame.LocalColors().AddColor(Blue);
    EXPECT_EQ(test::CacheOf(frame).Rendering.get(), nullptr);
    EXPECT_EQ(test::CacheOf(frame).Mask.get(), mask);
    EXPECT_TRUE(MaskReady(frame));
    EXPECT_TRUE(test::MaskBit(*test::CacheOf(frame).Mask, 1, 0));

    frame.SetFrameWidth(3);
    EXPECT_EQ(test::CacheOf(frame).Mask.get(), nullptr);
    frame.ResetFrame();
    EXPECT_EQ(test::CacheOf(frame).Mask.get(), nullptr);
}

// The palettes kept for the document and for a frame go with the tables they were made
// from.
TEST(RenderCache, ChangedTablesDropTheirPalettes) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    TGIFDocumentRenderer& renderer = *RendererOf(document);
    renderer.SetScreenPalette(HalftonePalette());
    ASSERT_FALSE(renderer.PaletteHandle().Empty());
    document.GlobalColors().AddColor(clWhite);
    EXPECT_TRUE(renderer.PaletteHandle().Empty());
    TGIFSubImage frame(&document);
    renderer.SetFramePalette(frame, HalftonePalette());
    ASSERT_FALSE(test::CacheOf(frame).Palette.Empty());
    frame.LocalColors().ImportPalette(StockDefaultPalette());
    EXPECT_TRUE(test::CacheOf(frame).Palette.Empty());
}

// A bitmap assigned from a frame receives a copy of the frame's rendering, not the frame
// as composed on the screen.
TEST(RenderCache, ABitmapTakesACopyOfAFramesRendering) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    AddFrame(document, {0, 0, 3, 2, {0, 0, 0, 0, 0, 0}, {Blue}});
    TGIFSubImage& frame = AddFrame(document, {1, 1, 2, 1, {0, 1}, {Red, Green}});
    TBitmap bitmap;
    bitmap.Assign(frame);
    EXPECT_EQ(ColorsOf(bitmap), (std::vector<TColor>{Red, Green}));
    bitmap.SetPixel(0, 0, Blue);
    EXPECT_EQ(ColorsOf(*FrameBitmap(frame)), (std::vector<TColor>{Red, Green}));

    frame.ResetFrame();
    bitmap.Assign(frame);
    EXPECT_TRUE(bitmap.Empty());
}

// A frame made for a document renders as one of its frames before it joins the list.
TEST(RenderCache, AFrameNotYetListedRendersAsAFrameOfItsDocument) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    test::SetGlobalColors(document, {Blue});
    TGIFSubImage frame(&document);
    frame.SetFrameBounds(0, 0, 2, 1);
    frame.LocalColors().AddColor(Red);
    frame.LocalColors().AddColor(Green);
    frame.PixelData()[1] = 1;
    frame.PixelsChanged();
    TBitmap bitmap;
    bitmap.Assign(frame);
    EXPECT_EQ(ColorsOf(bitmap), (std::vector<TColor>{Red, Green}));
}

}  // namespace
}  // namespace pixmoor
