#include <gtest/gtest.h>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "tests/gif/model/GIFBytes.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Saved;

// A copy writes the same file as its source, extensions and all, for animations,
// interlaced and transparent files alike.
TEST(GIFImageAssign, ACopyWritesTheSameFile) {
    for (const char* name :
         {"wuffs/muybridge.gif", "wuffs/hippopotamus.interlaced.gif", "wuffs/animated-red-blue.gif",
          "wuffs/artificial-gif/transparent-index.gif"}) {
        TGIFImage source;
        source.LoadFromFile(test::FixturePath(name).string());
        source.ReductionKind = TReductionKind::rkOctree;
        source.ReductionDepth = 3;
        TGIFImage copy;
        copy.Assign(source);
        EXPECT_EQ(Saved(copy), Saved(source)) << name;
        EXPECT_EQ(copy.ReductionKind, TReductionKind::rkOctree) << name;
        EXPECT_EQ(copy.ReductionDepth, DefaultReductionDepth) << name;
    }
}

// The copy reports through the source's handlers; the copy's own are back afterwards, and
// a copy without handlers of its own does not keep the source's.
TEST(GIFImageAssign, CopyReportsCopyingToTheSourcesListeners) {
    TGIFImage source;
    source.LoadFromFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    std::vector<int> percents;
    source.OnProgress = [&percents](const TObject&, TProgressStage, std::uint8_t percent, bool,
                                    const TRect&, const std::string& message) {
        EXPECT_EQ(message, giftexts::Copying);
        percents.push_back(percent);
    };
    int ownReports = 0;
    TGIFImage copy;
    copy.OnProgress = [&ownReports](const TObject&, TProgressStage, std::uint8_t, bool,
                                    const TRect&, const std::string&) { ++ownReports; };
    copy.Assign(source);
    const int frames = source.Frames().ItemCount();
    ASSERT_EQ(static_cast<int>(percents.size()), frames + 2);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents[1], (100 + frames / 2) / frames);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(ownReports, 0);
    ASSERT_TRUE(copy.OnProgress);
    TMemoryStream stream;
    copy.SaveToStream(stream);
    EXPECT_GT(ownReports, 0);

    int sourceWarnings = 0;
    source.OnWarningReport = [&sourceWarnings](const TObject&, std::uint8_t, const std::string&) {
        ++sourceWarnings;
    };
    int ownWarnings = 0;
    copy.OnWarningReport = [&ownWarnings](const TObject&, std::uint8_t, const std::string&) {
        ++ownWarnings;
    };
    copy.Assign(source);
    copy.GlobalColors().ColorAt(copy.GlobalColors().Count());  // an index past the table warns
    EXPECT_EQ(ownWarnings, 1);
    EXPECT_EQ(sourceWarnings, 0);
    TGIFImage bare;
    bare.Assign(source);
    EXPECT_FALSE(bare.OnWarningReport);
}

TEST(GIFImageAssign, FramesCopyIndependently) {
    TGIFImage source;
    source.LoadFromFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    TGIFImage copy;
    copy.Assign(source);
    copy.Frames().ItemAt(0).PixelData()[0] ^= 1;
    copy.Frames().ItemAt(0).FrameExtensions().DeleteAll();
    EXPECT_NE(Saved(copy), Saved(source));
    TGIFImage again;
    again.Assign(source);
    EXPECT_EQ(Saved(again), Saved(source));
}

// Without the colour layer a bitmap cannot be imported, and the document stays empty.
TEST(GIFImageAssign, BitmapImportNeedsTheColourLayer) {
    TGIFImage document;
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    EXPECT_THROW(document.Assign(bitmap), EInvalidGraphicOperation);
    EXPECT_TRUE(document.IsEmpty());
}

}  // namespace
}  // namespace pixmoor
