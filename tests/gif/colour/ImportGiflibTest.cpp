#include <gtest/gtest.h>

#include "GIFTestDocuments.h"
#include "gif/model/GIFImage.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

class ImportGiflib : public ::testing::TestWithParam<TReductionKind> {
protected:
    const std::shared_ptr<const TGIFLayers> m_importing = test::Importing();
};

// A photo imported with each reduction kind, written and decoded by giflib, shows on
// every pixel the colour of the reduced picture the frame was made from.
TEST_P(ImportGiflib, PhotoReadsBackAsTheReducedPicture) {
    TBitmap photo;
    photo.LoadFromFile(test::FixturePath("wuffs/hat.bmp").string());
    TGIFImage document(m_importing);
    document.ReductionKind = GetParam();
    document.DitherKind = TDitherKind::dkFloydSteinberg;
    document.Assign(photo);
    const TBitmap reduced = *document.Frames().ItemAt(0).RenderedBitmap();
    TMemoryStream stream;
    document.SaveToStream(stream);

    const std::optional<std::vector<test::GiflibFrame>> frames = test::GiflibDecode(stream.Bytes());
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    const test::GiflibFrame& frame = frames->front();
    ASSERT_EQ(frame.Width, photo.Width());
    ASSERT_EQ(frame.Height, photo.Height());
    int mismatches = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const std::size_t entry =
                frame.Pixels[static_cast<std::size_t>(y * frame.Width + x)] * 3u;
            ASSERT_LT(entry + 2, frame.LocalColors.size());
            const TColor shown = RGB(frame.LocalColors[entry], frame.LocalColors[entry + 1],
                                     frame.LocalColors[entry + 2]);
            mismatches += shown != reduced.Pixel(x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryReductionKind, ImportGiflib,
                         ::testing::Values(TReductionKind::rkSystem20,
                                           TReductionKind::rkHalftone256,
                                           TReductionKind::rkSystemGray,
                                           TReductionKind::rkBlackWhite, TReductionKind::rkGrayRamp,
                                           TReductionKind::rkWebCube, TReductionKind::rkOctree,
                                           TReductionKind::rkOctreeSystem));

}  // namespace
}  // namespace pixmoor
