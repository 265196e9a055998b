/*
 * Checks DrawFrame against 24-bit canvases pre-filled with grey: how a frame's place on the
 * logical screen is scaled into a rectangle, how tiling repeats it, and how the transparent flag
 * leaves masked pixels untouched. The last test draws a whole document through the canvas's
 * StretchDraw. Each result is read back as rows of characters, so an unexpected colour shows as
 * '?'.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gif/render/FrameDrawing.h"
#include "gif/render/GIFDocumentRenderer.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "tests/gif/render/RenderTestSupport.h"

namespace pixmoor {
namespace {

using test::AddFrame;

// Picture knows only these three colours, and grey is the background GreyCanvas paints.
constexpr TColor Grey = RGB(128, 128, 128);
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// A 24-bit destination filled with grey, so that untouched pixels show.
TBitmap GreyCanvas(int width, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush.Color = Grey;
    bitmap.Canvas().FillRect(Bounds(0, 0, width, height));
    return bitmap;
}

// One character per pixel: '.' grey, 'r' red, 'b' blue.
std::vector<std::string> Picture(const TBitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor color = bitmap.Pixel(x, y);
            row += color == Grey ? '.' : color == Red ? 'r' : color == Blue ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The frame's place on a 10 x 10 screen, (5, 0) to (10, 5), scaled into 3 x 3 with
// rounding to nearest: 1.5 becomes 2.
TEST(FrameDrawing, ScalesTheFramesPlaceIntoTheRectangle) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    document.SetLogicalWidth(10);
    document.SetLogicalHeight(10);
    TGIFSubImage& frame = AddFrame(document, {5, 0, 5, 5, std::vector<std::uint8_t>(25, 0), {Red}});
    TBitmap target = GreyCanvas(5, 4);
    // The rectangle starts at (1, 1): x runs from 1 + 2 = 3 to 1 + 3 = 4 and y from 1 + 0 to 1 +
    // 2, giving one red column over rows 1 and 2.
    DrawFrame(frame, target.Canvas(), Bounds(1, 1, 3, 3), false, false);
    EXPECT_EQ(Picture(target), (std::vector<std::string>{".....", "...r.", "...r.", "....."}));
}

// A 2 x 2 frame at (1, 1) of a 4 x 4 screen, tiled into (0, 0, 7, 6): copies start at
// 1 and 5 both ways, and the lower ones reach beyond the rectangle.
TEST(FrameDrawing, TilesCopiesOneScreenApart) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    document.SetLogicalWidth(4);
    document.SetLogicalHeight(4);
    TGIFSubImage& frame = AddFrame(document, {1, 1, 2, 2, {0, 1, 1, 0}, {Red, Blue}});
    TBitmap target = GreyCanvas(8, 8);
    // The last argument turns tiling on; the copies keep the frame's own size and are not scaled
    // to the rectangle.
    DrawFrame(frame, target.Canvas(), Bounds(0, 0, 7, 6), false, true);
    EXPECT_EQ(Picture(target),
              (std::vector<std::string>{"........", ".rb..rb.", ".br..br.", "........", "........",
                                        ".rb..rb.", ".br..br.", "........"}));
}

TEST(FrameDrawing, TransparentDrawingKeepsTheDestinationUnderMaskedPixels) {
    struct Case {
        bool Transparent;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases{{true, {".rr.", "...."}}, {false, {"brrb", "...."}}};
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Transparent);
        TGIFImage document(rendering);
        TGIFSubImage& frame =
            AddFrame(document, {0, 0, 4, 1, {1, 0, 0, 1}, {Red, Blue}, std::uint8_t{1}});
        // The screen is made two rows tall, so the frame's single row covers only the top row and
        // the lower row stays grey.
        document.SetLogicalHeight(2);
        TBitmap target = GreyCanvas(4, 2);
        // Index 1 is transparent: drawn transparently its blue pixels leave the grey, drawn opaque
        // they show as 'b'.
        DrawFrame(frame, target.Canvas(), Bounds(0, 0, 4, 2), c.Transparent, false);
        EXPECT_EQ(Picture(target), c.Expected);
    }
}

TEST(FrameDrawing, DocumentDrawsItsFirstFrameThroughThePictureMachinery) {
    const std::shared_ptr<const TGIFLayers> rendering = test::Rendering();
    TGIFImage document(rendering);
    AddFrame(document, {0, 0, 2, 1, {0, 1}, {Red, Blue}, std::uint8_t{1}});
    AddFrame(document, {0, 0, 2, 1, {1, 1}, {Red, Blue}});
    TBitmap target = GreyCanvas(4, 2);
    // Only the first frame shows: its red pixel stretches over a 2 x 2 block and its transparent
    // pixel leaves grey, while the all-blue second frame is not drawn.
    target.Canvas().StretchDraw(Bounds(0, 0, 4, 2), document);
    EXPECT_EQ(Picture(target), (std::vector<std::string>{"rr..", "rr.."}));
    // The renderer's busy flag must be cleared again once drawing returns.
    EXPECT_FALSE(RendererOf(document)->BusyPainting);
}

}  // namespace
}  // namespace pixmoor
