/*
 * Checks FitToLimits, which takes a source size and the largest size allowed and says whether a
 * resize is needed and, if so, the target size that keeps the source's ratio. A table covers
 * landscape and portrait sources, exact fits, one-pixel sides, sides that round to zero and a
 * zero-width source, and a second test pins the floating-point exceptions thrown when the height
 * is zero.
 */
#include <gtest/gtest.h>

#include "app/core/FitToLimits.h"
#include "platform/Exceptions.h"

namespace pixmoor {
namespace {

struct FitCase {
    int sourceWidth, sourceHeight, maxWidth, maxHeight;
    // False when the source already fits within both limits; the target sides are then not
    // checked.
    bool resize;
    int targetWidth, targetHeight;
};

TEST(FitToLimits, GivesTheLargestSizeWithTheSourceRatio) {
    // E.g. 300 × 200 in 102 × 102 is bound by its width, so the height is 102 × 200 / 300 = 68;
    // 100 × 103 is bound by its height, giving 102 × 100 / 103 = 99.03, which rounds to 99.
    const FitCase cases[] = {
        {300, 200, 102, 102, true, 102, 68},
        {640, 480, 102, 102, true, 102, 76},  // H = 76.5 rounds to the even 76
        {200, 300, 102, 102, true, 68, 102},
        {100, 103, 102, 102, true, 99, 102},
        {480, 640, 102, 150, true, 102, 136},
        {103, 1000, 150, 150, true, 15, 150},
        {333, 250, 150, 150, true, 150, 113},
        {151, 151, 150, 150, true, 150, 150},
        {102, 102, 102, 102, false, 0, 0},
        {101, 150, 102, 150, false, 0, 0},
        {1, 1, 1, 1, false, 0, 0},
        {150, 1, 102, 102, true, 102, 1},
        {1, 150, 102, 102, true, 1, 102},
        // Sides of half a pixel or less round to 0; the resampler refuses them.
        {510, 1, 102, 102, true, 102, 0},
        {1, 300, 102, 102, true, 0, 102},
        {640, 160, 2, 2, true, 2, 0},
        {0, 200, 102, 102, true, 0, 102},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << " x " << c.sourceHeight << " in "
                                        << c.maxWidth << " x " << c.maxHeight);
        const TFitResult fit = FitToLimits(c.sourceWidth, c.sourceHeight, c.maxWidth, c.maxHeight);
        EXPECT_EQ(fit.Resize, c.resize);
        // Target sides are only meaningful when a resize is asked for.
        if (c.resize) {
            EXPECT_EQ(fit.TargetWidth, c.targetWidth);
            EXPECT_EQ(fit.TargetHeight, c.targetHeight);
        }
    }
}

// The ratio is taken before the "already fits" test, so an empty source fails even when
// it would fit.
TEST(FitToLimits, SourceWithoutHeightFailsLikeTheFloatDivision) {
    try {
        FitToLimits(10, 0, 102, 102);
        FAIL() << "no exception";
    } catch (const EZeroDivide& error) {
        // 10 / 0 in floating point is a division by zero, while 0 / 0 below is an invalid
        // operation, so each gets its own exception type and message.
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    try {
        FitToLimits(0, 0, 102, 102);
        FAIL() << "no exception";
    } catch (const EInvalidOp& error) {
        EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
}

}  // namespace
}  // namespace pixmoor
