#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/PixelBudget.h"
#include "platform/Stream.h"
#include "platform/icon/Icon.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::MessageOf;

std::string BudgetRefusal(std::int64_t width, std::int64_t height) {
    return MessageOf<EInvalidGraphic>([&] { RequirePixelBudget(width, height); });
}

// The budget counts pixels, whatever their shape; a side that cannot be is refused too.
TEST(PixelBudget, SizesUpToTheBudgetPassAndLargerOnesAreRefusedWithTheirSize) {
    const struct {
        std::int64_t width, height;
        bool fits;
    } cases[] = {
        {8192, 8192, true},
        {8193, 8192, false},
        {1, DefaultPixelBudget, true},
        {1, DefaultPixelBudget + 1, false},
        {0, 0, true},
        {-1, 1, false},
        {65535, 65535, false},
        {std::int64_t{1} << 40, std::int64_t{1} << 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(BudgetRefusal(c.width, c.height),
                  c.fits ? ""
                         : "A " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                               " picture has more pixels than the 67108864 allowed");
    }
    SetPixelBudget(100);
    EXPECT_EQ(BudgetRefusal(10, 10), "");
    EXPECT_EQ(BudgetRefusal(11, 10), "A 11 x 10 picture has more pixels than the 100 allowed");
    SetPixelBudget(DefaultPixelBudget);
}

// Small pictures are allocated whatever their data; larger ones only when the data could
// fill them at the densest coding.
TEST(PixelBudget, DataMustBeAbleToFillALargePicture) {
    EXPECT_TRUE(DataCanFill(PixelsAllocatedUnchecked, 0, 8));
    EXPECT_FALSE(DataCanFill(PixelsAllocatedUnchecked + 1, 0, 8));
    EXPECT_TRUE(DataCanFill(std::int64_t{1} << 26, (std::int64_t{1} << 26) / 8, 8));
    EXPECT_FALSE(DataCanFill(std::int64_t{1} << 26, (std::int64_t{1} << 26) / 8 - 1, 8));
    EXPECT_FALSE(DataCanFill(std::int64_t{1} << 26, -5, 8));
}

// The whole picture's size goes to the innermost watch of the same thread, after the
// budget; other threads' pictures are not its business.
TEST(PixelBudget, WatchesHearThePictureSizesOfTheirOwnThread) {
    std::vector<std::string> heard;
    const auto listen = [&heard](const char* who) {
        return [&heard, who](std::int64_t width, std::int64_t height) {
            heard.push_back(who + std::string(" ") + std::to_string(width) + "x" +
                            std::to_string(height));
        };
    };
    const TPictureSizeWatch outer(listen("outer"));
    CheckPictureSize(3, 4);
    {
        const TPictureSizeWatch inner(listen("inner"));
        CheckPictureSize(5, 6);
        std::thread([] { CheckPictureSize(7, 8); }).join();
        EXPECT_EQ(MessageOf<EInvalidGraphic>([] { CheckPictureSize(8193, 8192); }),
                  "A 8193 x 8192 picture has more pixels than the 67108864 allowed");
    }
    CheckPictureSize(9, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 3x4", "inner 5x6", "outer 9x10"}));
}

// A BMP over the budget is refused from its header, before its bitmap takes memory.
TEST(PixelBudget, ABitmapFileOverTheBudgetIsRefused) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(20, 10);
    TMemoryStream file;
    bitmap.SaveToStream(file);
    SetPixelBudget(199);
    file.SetPosition(0);
    TBitmap loaded;
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { loaded.LoadFromStream(file); }),
              "A 20 x 10 picture has more pixels than the 199 allowed");
    SetPixelBudget(200);
    file.SetPosition(0);
    loaded.LoadFromStream(file);
    EXPECT_EQ(loaded.Width(), 20);
    SetPixelBudget(DefaultPixelBudget);
}

// An icon's image over the budget is refused before it is decoded.
TEST(PixelBudget, AnIconImageOverTheBudgetIsRefused) {
    TMemoryStream file(test::FileBytes(test::OwnFixturePath("icon-4bit.ico")));
    TIcon icon;
    SetPixelBudget(32 * 32 - 1);
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { icon.LoadFromStream(file); }),
              "A 32 x 32 picture has more pixels than the 1023 allowed");
    SetPixelBudget(DefaultPixelBudget);
    file.SetPosition(0);
    icon.LoadFromStream(file);
    EXPECT_EQ(icon.Width(), 32);
}

}  // namespace
}  // namespace pixmoor
