#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

#include "app/core/animation/AnimationByteLimit.h"
#include "app/core/animation/AnimationPalette.h"
#include "app/core/animation/AvatarAnimation.h"

namespace pixmoor {

// Fits an animation to byte limits on a thread of its own, so that a window stays
// responsive: fitting a long animation takes seconds. It fits one (quality, limit) at a
// time, the last one asked for, and keeps every outcome, so asking again is free. The
// animation must outlive the fitter.
class TAnimationFitter {
public:
    // `fitted` is called on the fitting thread each time an outcome is kept.
    TAnimationFitter(const TAvatarAnimation& animation, std::function<void()> fitted);
    // Stops the fit under way (at its next trial) and waits for the thread.
    ~TAnimationFitter();
    TAnimationFitter(const TAnimationFitter&) = delete;
    TAnimationFitter& operator=(const TAnimationFitter&) = delete;

    // The file ChooseAnimationEncoding makes for the quality within the limit, when it is
    // known, raising what that raised (EAvatarTooLarge when nothing fits); else null, and
    // the fit starts in place of any other under way.
    const TFittedAnimation* Find(int quality, std::size_t maxBytes);
    // The same, waiting for the fit when it is not known yet.
    const TFittedAnimation& Wait(int quality, std::size_t maxBytes);

private:
    // Qualities of the same colours give the same file.
    using TKey = std::pair<TPaletteChoice, std::size_t>;
    struct TOutcome {
        TFittedAnimation Fitted;
        std::exception_ptr Error;
    };
    struct TJob {
        int Quality = 0;
        TKey Key;
    };

    // With the lock held: the outcome when known, else asks for it.
    const TOutcome* Ask(int quality, std::size_t maxBytes);
    static const TFittedAnimation& Given(const TOutcome& outcome);
    void Run(std::stop_token quit);

    const TAvatarAnimation& m_animation;
    const std::function<void()> m_fitted;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::map<TKey, TOutcome> m_outcomes;
    std::optional<TJob> m_wanted;
    std::stop_source m_stopJob;
    // Last, so that it stops before anything it uses goes.
    std::jthread m_thread;
};

}  // namespace pixmoor
