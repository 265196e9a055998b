// The renderer keeps renderings, masks and the composed screen made from a document; it
// can only drop them in time when the model tells it of every change they depend on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "tests/gif/model/GIFTestFrames.h"
#include "tests/gif/model/RecordingRenderer.h"

namespace pixmoor {
namespace {

using test::RenderNotice;

// One notice a change must cause: its name, and whether it names the changed frame or no frame.
struct Expected {
    const char* What;
    bool OnFrame;
};

// A change applied to a fresh document and the notices it must send, in that order.
struct Case {
    const char* Name;
    std::function<void(TGIFImage&, TGIFSubImage&)> Change;
    std::vector<Expected> Notices;
};

TEST(GIFRenderNotice, EveryChangeARenderingDependsOnIsTold) {
    // Moving a frame sends nothing; growing it past the 4x4 screen (height 5) also tells the
    // screen; emptying the document sends the screen notice twice.
    const std::vector<Case> cases{
        {"frame emptied",
         [](TGIFImage&, TGIFSubImage& frame) { frame.ResetFrame(); },
         {{"frame colours", true}, {"frame pixels", true}}},
        {"frame table emptied",
         [](TGIFImage&, TGIFSubImage& frame) { frame.LocalColors().MakeEmpty(); },
         {{"frame colours", true}}},
        {"frame resized within the screen",
         [](TGIFImage&, TGIFSubImage& frame) { frame.SetFrameWidth(3); },
         {{"frame pixels", true}}},
        {"frame resized beyond the screen",
         [](TGIFImage&, TGIFSubImage& frame) { frame.SetFrameHeight(5); },
         {{"frame pixels", true}, {"screen", false}}},
        {"frame moved", [](TGIFImage&, TGIFSubImage& frame) { frame.SetFrameLeft(1); }, {}},
        {"frame cropped",
         [](TGIFImage&, TGIFSubImage& frame) {
             frame.CropFrame({0, 0, 1, 1});
         },
         {{"frame pixels", true}}},
        {"pixels edited",
         [](TGIFImage&, TGIFSubImage& frame) {
             frame.RowAt(0)[0] = 1;
             frame.PixelsChanged();
         },
         {{"frame pixels", true}}},
        {"frame colours",
         [](TGIFImage&, TGIFSubImage& frame) { frame.LocalColors().AddColor(0); },
         {{"frame colours", true}}},
        {"global colours",
         [](TGIFImage& document, TGIFSubImage&) { document.GlobalColors().AddColor(0); },
         {{"global colours", false}}},
        {"frame deleted",
         [](TGIFImage& document, TGIFSubImage&) { document.Frames().DeleteAt(0); },
         {{"frame removed", true}}},
        {"frame added",
         [](TGIFImage& document, TGIFSubImage&) {
             document.Add(std::make_unique<TGIFSubImage>(&document));
         },
         {{"screen", false}}},
        {"screen resized",
         [](TGIFImage& document, TGIFSubImage&) { document.SetLogicalWidth(9); },
         {{"screen", false}}},
        {"palette given",
         [](TGIFImage& document, TGIFSubImage&) {
             document.SetPalette(TPalette({{1, 2, 3, 0}}));
         },
         {{"palette", false}}},
        {"document emptied",
         [](TGIFImage& document, TGIFSubImage&) { document.ResetDocument(); },
         {{"emptied", false}, {"frame removed", true}, {"screen", false}, {"screen", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::RenderLog log;
        // The document reports to a recording renderer, which appends each notice to the log.
        TGIFImage document(test::RecordingLayers(log));
        document.SetLogicalWidth(4);
        document.SetLogicalHeight(4);
        // A 4x4 screen with one 2x2 frame; the log is cleared after this setup, so only the
        // change's own notices are compared.
        TGIFSubImage& frame = test::AddFrame(document, {0, 0, 2, 2, {0, 1, 1, 0}, {clBlack}});
        log.Notices.clear();
        // The address is taken before the change, because the frame-deleted case may remove the
        // frame; the address is only compared, never read through.
        const TGIFSubImage* const framePlace = &frame;
        c.Change(document, frame);
        std::vector<RenderNotice> expected;
        for (const Expected& notice : c.Notices) {
            // Frame notices carry the frame's address and the others a null pointer.
            expected.push_back({notice.What, notice.OnFrame ? framePlace : nullptr});
        }
        EXPECT_EQ(log.Notices, expected);
    }
}

}  // namespace
}  // namespace pixmoor
