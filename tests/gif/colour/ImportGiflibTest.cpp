/*
 * Imports one fixture photo under each listed reduction kind with Floyd-Steinberg dithering, then
 * saves it and decodes the bytes with giflib. Every decoded pixel's local-table colour must equal
 * the reduced bitmap that the recording layers saw adopted.
 */
#include <gtest/gtest.h>

#include "gif/colour/GIFImportLayer.h"
#include "gif/model/GIFImage.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/gif/model/RecordingRenderer.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

class ImportGiflib : public ::testing::TestWithParam<TReductionKind> {};

// A photo imported with each reduction kind, written and decoded by giflib, shows on
// every pixel the colour of the reduced picture the frame was made from.
TEST_P(ImportGiflib, PhotoReadsBackAsTheReducedPicture) {
    TBitmap photo;
    photo.LoadFromFile(test::FixturePath("wuffs/hat.bmp").string());
    test::RenderLog log;
    TGIFImage document(test::RecordingLayers(log, std::make_unique<TGIFImportLayer>()));
    document.ReductionKind = GetParam();
    document.DitherKind = TDitherKind::dkFloydSteinberg;
    document.Assign(photo);
    // Assign must have handed the layers a reduced bitmap, and a copy of it becomes the expected
    // picture.
    ASSERT_NE(log.Adopted, nullptr);
    const TBitmap reduced = *log.Adopted;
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
            // Each local table entry is three bytes, red, green and blue, so pixel index 5 starts
            // at byte 15. The ASSERT_LT keeps every index inside the decoded table.
            const std::size_t entry =
                frame.Pixels[static_cast<std::size_t>(y * frame.Width + x)] * 3u;
            ASSERT_LT(entry + 2, frame.LocalColors.size());
            const TColor shown = RGB(frame.LocalColors[entry], frame.LocalColors[entry + 1],
                                     frame.LocalColors[entry + 2]);
            // Mismatches are counted rather than asserted per pixel, so a wrong frame fails once,
            // with the count.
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
