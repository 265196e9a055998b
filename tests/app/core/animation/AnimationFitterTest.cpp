// Fits on a thread of their own: each as ChooseAnimationEncoding makes it, kept once made,
// one stopped for the next that is asked for and made again when it is asked for again.
#include <gtest/gtest.h>

#include <atomic>

#include "app/core/AvatarSaving.h"
#include "app/core/PictureFormats.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "app/core/animation/AnimationFitter.h"
#include "tests/app/core/animation/AnimationTestSupport.h"

namespace pixmoor {
namespace {

TEST(AnimationFitter, GivesWhatTheFitGivesAndKeepsIt) {
    const PictureFormatsScope formats;
    const TAvatarAnimation animation = test::SlidingGradient();
    const std::size_t whole = ChooseAnimationEncoding(animation, 100, std::nullopt).Bytes.size();
    std::atomic<int> told = 0;
    {
        TAnimationFitter fitter(animation, [&told] { ++told; });
        const struct {
            int Quality;
            std::size_t Limit;
        } asked[] = {{100, whole / 2}, {100, whole / 4}, {75, whole / 2}};
        // Asked one after the other without waiting: each fit stops for the next.
        for (const auto& [quality, limit] : asked) {
            fitter.Find(quality, limit);
        }
        for (const auto& [quality, limit] : asked) {
            const TFittedAnimation expected = ChooseAnimationEncoding(animation, quality, limit);
            const TFittedAnimation& fitted = fitter.Wait(quality, limit);
            EXPECT_EQ(fitted.Bytes, expected.Bytes) << quality << " " << limit;
            EXPECT_EQ(fitted.GivenUp, expected.GivenUp) << quality << " " << limit;
            EXPECT_EQ(fitter.Find(quality, limit), &fitted) << "kept";
            EXPECT_EQ(fitter.Find(quality - 1, limit), &fitted) << "a quality of the same colours";
        }
        EXPECT_THROW(fitter.Wait(100, 10), EAvatarTooLarge);
        EXPECT_THROW(fitter.Find(100, 10), EAvatarTooLarge) << "the refusal is kept too";
        // Going while a fit is under way stops it.
        fitter.Find(100, whole / 3);
    }
    EXPECT_GE(told, 4) << "told of every outcome it kept";
}

}  // namespace
}  // namespace pixmoor
