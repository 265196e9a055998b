/*
 * Tests the document and its frames: defaults of a new document, how frame bounds grow the logical
 * screen and when that warns, resetting, pixel access on demand, the format version, checks on
 * transparent indices, how extensions and frames leave their lists when destroyed, rendering
 * without a renderer, and the cap on pixel memory. Several tests set a warning collector or a
 * recording renderer first, then check the warnings or notices a call leaves alongside its result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gif/model/GIFCommentExtension.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFLimits.h"
#include "gif/model/GIFTexts.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/gif/model/GIFTestFrames.h"
#include "tests/gif/model/RecordingRenderer.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

struct Warnings {
    explicit Warnings(TGIFImage& document) {
        document.OnWarningReport = [this](const TObject&, std::uint8_t, const std::string& text) {
            Texts.push_back(text);
        };
    }
    std::vector<std::string> Texts;
};

using test::AddExtension;
using test::AddFrame;
using test::ErrorOf;

TEST(GIFDocument, ANewDocumentIsEmptyWithTheUnitDefaults) {
    TGIFImage document;
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_TRUE(document.Empty());
    EXPECT_EQ(document.Width(), 0);
    EXPECT_EQ(document.Height(), 0);
    EXPECT_EQ(document.RequiredVersion(), TGIFFormatVersion::fvNone);
    EXPECT_EQ(document.PaintOptions, 0x060F);
    EXPECT_EQ(document.ReductionKind, TReductionKind::rkWebCube);
    EXPECT_EQ(document.ReductionDepth, 8);
    EXPECT_EQ(document.DitherKind, TDitherKind::dkNearest);
    EXPECT_EQ(document.PixelCoding, TPixelCoding::pcLZW);
    EXPECT_EQ(document.PainterPriority, 3);
    EXPECT_EQ(document.PaintSpeed, 100);
    EXPECT_EQ(document.PaintBackground, clNone);
    TMemoryStream out;
    // With no frames the required version is fvNone, and saving refuses it.
    EXPECT_EQ(ErrorOf([&] { document.SaveToStream(out); }), giftexts::UnsupportedVersion);
}

TEST(GIFDocument, FrameBoundsGrowTheScreenAndWarnOnlyWhenItWasSet) {
    TGIFImage document;
    Warnings warnings(document);
    TGIFSubImage& frame = AddFrame(document);
    // The screen starts at 0×0, so the first bounds simply grow it to 5 + 10 = 15 each way without
    // a warning.
    frame.SetFrameBounds(5, 5, 10, 10);
    EXPECT_EQ(document.LogicalWidth(), 15);
    EXPECT_EQ(document.LogicalHeight(), 15);
    EXPECT_TRUE(warnings.Texts.empty());
    // Now that a screen size exists, moving the frame to left 20 warns while the width grows to 20
    // + 10 = 30; the height stays 15.
    frame.SetFrameLeft(20);
    frame.SetFrameTop(0);
    EXPECT_EQ(warnings.Texts,
              (std::vector<std::string>{giftexts::WidthTooSmall, giftexts::ExceedsScreen}));
    EXPECT_EQ(document.LogicalWidth(), 30);
    EXPECT_EQ(document.LogicalHeight(), 15);
    // The rectangle is left, top, right, bottom.
    EXPECT_EQ(frame.FrameRect(), (TRect{20, 0, 30, 10}));
}

TEST(GIFDocument, ANewSizeGivesFreshZeroedPixelsAndAMoveKeepsThem) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document);
    frame.SetFrameBounds(0, 0, 4, 4);
    frame.RowAt(1)[2] = 7;
    frame.SetFrameLeft(1);
    // Moving keeps the pixels: row 1, column 2 is still read at x 2, y 1.
    EXPECT_EQ(frame.PixelAt(2, 1), 7);
    frame.SetFrameWidth(6);
    EXPECT_EQ(frame.DataSize(), 24u);
    // A new width reallocates 6 × 4 = 24 bytes, all zero.
    EXPECT_EQ(std::count(frame.PixelData(), frame.PixelData() + 24, 0), 24);
}

TEST(GIFDocument, ResetFrameEmptiesTheFrameAndKeepsItsPlace) {
    TGIFImage document;
    Warnings warnings(document);
    TGIFSubImage& frame = AddFrame(document);
    frame.SetFrameBounds(3, 4, 5, 6);
    AddExtension<TGIFGraphicControlExtension>(frame).SetTransparentFlag(true);
    frame.LocalColors().AddColor(clWhite);
    document.SetLogicalWidth(8);
    document.SetLogicalHeight(10);
    frame.ResetFrame();
    EXPECT_TRUE(frame.IsEmpty());
    // The frame keeps its left and top but its size drops to 0.
    EXPECT_EQ(frame.FrameRect(), (TRect{3, 4, 3, 4}));
    EXPECT_EQ(frame.FrameExtensions().ItemCount(), 0);
    EXPECT_EQ(frame.LocalColors().Count(), 0);
    EXPECT_FALSE(frame.HasTransparency());
    EXPECT_EQ(frame.ControlExtension(), nullptr);
    // The 8×10 screen exactly fits the old frame (3 + 5, 4 + 6), so nothing warns.
    EXPECT_TRUE(warnings.Texts.empty());
}

// Clearing a document that had a size tells its listeners, as any change of size does.
TEST(GIFDocument, ResetDocumentClearsTheScreenSizeAndTellsTheListeners) {
    TGIFImage document;
    AddFrame(document).SetFrameBounds(0, 0, 5, 6);
    int changes = 0;
    document.OnChange = [&changes](TObject&) { ++changes; };
    document.ResetDocument();
    EXPECT_EQ(document.LogicalWidth(), 0);
    EXPECT_EQ(document.LogicalHeight(), 0);
    EXPECT_EQ(document.Frames().ItemCount(), 0);
    // Both width and height drop to zero here, and two change notices arrive.
    EXPECT_EQ(changes, 2);
    document.ResetDocument();
    EXPECT_EQ(changes, 2) << "an empty document does not change";
}

TEST(GIFDocument, ReadFileLoadsAPieceFromAFile) {
    const test::TempDir folder;
    // A header and a 4-entry global table only, with no frames and no trailer.
    const test::Bytes file = test::GIFBytes(7, 9).Data();
    std::ofstream(folder.File("screen.gif"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    TGIFImage document;
    // Only the screen piece is read from the file.
    document.ScreenHeader().ReadFile(folder.File("screen.gif").string());
    EXPECT_EQ(document.LogicalWidth(), 7);
    EXPECT_EQ(document.LogicalHeight(), 9);
    EXPECT_EQ(document.GlobalColors().Count(), 4);
}

TEST(GIFDocument, PixelAccessChecksCoordinatesAndSize) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document);
    // A frame of size 0 has no pixels to require.
    EXPECT_EQ(ErrorOf([&] { frame.RequireData(); }), giftexts::ImageEmpty);
    frame.SetFrameBounds(0, 0, 3, 2);
    // Valid coordinates are 0 ≤ x < 3 and 0 ≤ y < 2; each case is just outside one edge.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(ErrorOf([&] { frame.PixelAt(x, y); }), giftexts::InvalidPixelCoordinates);
    }
    frame.ReleaseData();
    // Released pixels come back zeroed on the next read.
    EXPECT_EQ(frame.PixelAt(2, 1), 0);  // pixels on demand
}

TEST(GIFDocument, TheScreenCannotShrinkBelowAFrame) {
    test::RenderLog log;
    TGIFImage document(test::RecordingLayers(log));
    AddFrame(document).SetFrameBounds(0, 0, 15, 15);
    log.Notices.clear();
    EXPECT_EQ(ErrorOf([&] { document.SetLogicalWidth(10); }), giftexts::WidthTooSmall);
    EXPECT_EQ(ErrorOf([&] { document.SetLogicalHeight(10); }), giftexts::HeightTooSmall);
    EXPECT_EQ(document.LogicalWidth(), 15);
    // The failed shrinks leave the size unchanged and the renderer unnotified.
    EXPECT_TRUE(log.Notices.empty());
    // SetWidth changes the logical width and notifies the renderer just as setting the logical
    // width does.
    document.SetWidth(20);
    EXPECT_EQ(document.LogicalWidth(), 20);
    EXPECT_EQ(log.Notices, (std::vector<test::RenderNotice>{{"screen"}}));
}

TEST(GIFDocument, VersionComesFromTheFramesOnly) {
    TGIFImage document;
    document.GlobalColors().AddColor(clWhite);
    document.GlobalColors().SetSorted(true);
    TGIFSubImage& first = AddFrame(document);
    // A sorted global table does not raise the version; one plain frame needs only 87a.
    EXPECT_EQ(document.RequiredVersion(), TGIFFormatVersion::fv87a);
    TGIFSubImage& second = AddFrame(document);
    AddExtension<TGIFCommentExtension>(second);
    EXPECT_EQ(first.RequiredVersion(), TGIFFormatVersion::fv87a);
    EXPECT_EQ(document.RequiredVersion(), TGIFFormatVersion::fv89a);
    second.FrameExtensions().DeleteAll();
    first.LocalColors().AddColor(clBlack);
    first.LocalColors().SetSorted(true);
    // Once the comment is gone, the first frame's sorted local table alone still requires 89a.
    EXPECT_EQ(document.RequiredVersion(), TGIFFormatVersion::fv89a);
}

TEST(GIFDocument, TransparentIndexIsCheckedAgainstTheActiveTable) {
    TGIFImage document;
    Warnings warnings(document);
    TGIFSubImage& frame = AddFrame(document);
    auto& control = AddExtension<TGIFGraphicControlExtension>(frame);
    // With no global colours there is nothing to check against, so 20 is kept.
    control.SetTransparentIndex(20);
    EXPECT_EQ(control.TransparentIndex(), 20);
    for (int i = 0; i < 16; ++i) {
        document.GlobalColors().AddColor(RGB(i, i, i));
    }
    // With 16 entries, 20 is out of range: it warns and index 0 is stored.
    control.SetTransparentIndex(20);
    EXPECT_EQ(control.TransparentIndex(), 0);
    EXPECT_EQ(warnings.Texts, std::vector<std::string>{giftexts::InvalidColorIndex});
    control.SetDisposalMethod(2);
    control.SetDelay(50);
    EXPECT_EQ(control.DisposalMethod(), 2);
    EXPECT_EQ(control.Delay(), 50);
}

TEST(GIFDocument, DestroyedPiecesLeaveTheirListsAndTheFrameState) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document);
    auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
    // Constructing the extension on the frame registers it as the control extension before it is
    // appended.
    EXPECT_EQ(frame.ControlExtension(), control.get());
    control->SetTransparentFlag(true);
    EXPECT_TRUE(frame.HasTransparency());
    TGIFGraphicControlExtension* listed = control.get();
    frame.FrameExtensions().Append(std::move(control));
    auto& second = AddExtension<TGIFGraphicControlExtension>(frame);
    // A second control extension does not replace the first.
    EXPECT_EQ(frame.ControlExtension(), listed);
    // Deleting the first destroys it, which clears both the transparency and the frame's control
    // extension.
    frame.FrameExtensions().DeleteAt(0);
    EXPECT_FALSE(frame.HasTransparency());
    EXPECT_EQ(frame.ControlExtension(), nullptr);
    EXPECT_EQ(&frame.FrameExtensions().ItemAt(0), &second);
    EXPECT_THROW(frame.FrameExtensions().ItemAt(1), EListError);

    AddFrame(document);
    EXPECT_EQ(document.Frames().ItemCount(), 2);
    // The list gives up its entry when the frame is destroyed, so ownership moves to this delete.
    delete &document.Frames().ItemAt(0);  // a frame destroyed directly leaves the list
    EXPECT_EQ(document.Frames().ItemCount(), 1);
}

TEST(GIFDocument, RenderingWithoutARendererIsAClearError) {
    TGIFImage document;
    TBitmap bitmap;
    // Both drawing and copying into a bitmap need a renderer.
    EXPECT_THROW(document.Draw(bitmap.Canvas(), TRect{0, 0, 1, 1}), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.Assign(document), EInvalidGraphicOperation);
    EXPECT_TRUE(document.Palette().Empty());
}

TEST(GIFDocument, PixelMemoryIsCapped) {
    TGIFImage document;
    TGIFSubImage& frame = AddFrame(document);
    // 40000 × 40000 bytes is more than the cap allows.
    EXPECT_EQ(ErrorOf([&] { frame.SetFrameBounds(0, 0, 40000, 40000); }), giftexts::ImageTooLarge);
    // Leaves 100 bytes of room, less than the 20 × 20 = 400 a frame needs.
    document.ClaimPixelMemory(giflimits::MaxDocumentPixelBytes - 100);
    EXPECT_EQ(ErrorOf([&] { AddFrame(document).SetFrameBounds(0, 0, 20, 20); }),
              giftexts::ImageTooLarge);
    document.ReturnPixelMemory(giflimits::MaxDocumentPixelBytes - 100);
    // With the claim returned, the same frame fits.
    AddFrame(document).SetFrameBounds(0, 0, 20, 20);
}

}  // namespace
}  // namespace pixmoor
