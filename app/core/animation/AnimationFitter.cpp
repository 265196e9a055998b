/*
 * Runs ChooseAnimationEncoding on one background thread. Find and Wait lock the mutex and call
 * Ask. Ask either returns a kept outcome, or records the wanted job, stops the fit under way and
 * wakes the thread. The thread waits for a wanted key with no outcome and fits it with the lock
 * released. It then stores the result or error, notifies waiters and calls the callback. Aborted
 * fits store nothing, so they are fitted again when asked for.
 */
#include "app/core/animation/AnimationFitter.h"

#include "app/core/animation/AnimatedAvatar.h"
#include "platform/Exceptions.h"

namespace pixmoor {

TAnimationFitter::TAnimationFitter(const TAvatarAnimation& animation, std::function<void()> fitted)
    : m_animation(animation),
      m_fitted(std::move(fitted)),
      m_thread([this](std::stop_token quit) { Run(std::move(quit)); }) {}

// The thread sees the quit before it starts another fit, or the fit it started sees the stop.
TAnimationFitter::~TAnimationFitter() {
    // Stopping the thread first ends Run's wait. m_stopJob is stopped under the lock because Run
    // replaces it under that lock. The jthread then joins as it is destroyed.
    m_thread.request_stop();
    const std::lock_guard lock(m_mutex);
    m_stopJob.request_stop();
}

const TFittedAnimation& TAnimationFitter::Given(const TOutcome& outcome) {
    if (outcome.Error) {
        std::rethrow_exception(outcome.Error);
    }
    return outcome.Fitted;
}

const TAnimationFitter::TOutcome* TAnimationFitter::Ask(int quality, std::size_t maxBytes) {
    const TKey key{PaletteForQuality(quality), maxBytes};
    const auto found = m_outcomes.find(key);
    if (found != m_outcomes.end()) {
        return &found->second;
    }
    // Only a different key restarts the fit, so asking repeatedly for the same fit never aborts
    // it.
    if (!m_wanted || m_wanted->Key != key) {
        m_stopJob.request_stop();
        m_wanted = TJob{quality, key};
        m_changed.notify_all();
    }
    return nullptr;
}

const TFittedAnimation* TAnimationFitter::Find(int quality, std::size_t maxBytes) {
    std::unique_lock lock(m_mutex);
    const TOutcome* outcome = Ask(quality, maxBytes);
    return outcome != nullptr ? &Given(*outcome) : nullptr;
}

const TFittedAnimation& TAnimationFitter::Wait(int quality, std::size_t maxBytes) {
    std::unique_lock lock(m_mutex);
    if (const TOutcome* outcome = Ask(quality, maxBytes)) {
        return Given(*outcome);
    }
    const TKey key{PaletteForQuality(quality), maxBytes};
    m_changed.wait(lock, [&] { return m_outcomes.contains(key); });
    return Given(m_outcomes.at(key));
}

void TAnimationFitter::Run(std::stop_token quit) {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, quit,
                       [this] { return m_wanted && !m_outcomes.contains(m_wanted->Key); });
        if (quit.stop_requested()) {
            return;
        }
        const TJob job = *m_wanted;
        // Each job gets a fresh stop source, because a stop requested on the previous one stays
        // requested.
        m_stopJob = std::stop_source();
        const std::stop_token stop = m_stopJob.get_token();
        lock.unlock();
        std::optional<TOutcome> outcome(std::in_place);
        try {
            outcome->Fitted =
                ChooseAnimationEncoding(m_animation, job.Quality, job.Key.second, stop);
        } catch (const EAbort&) {
            // Another fit is wanted instead, or none at all.
            outcome.reset();
        } catch (...) {
            outcome->Error = std::current_exception();
        }
        lock.lock();
        if (outcome) {
            m_outcomes.emplace(job.Key, std::move(*outcome));
            m_changed.notify_all();
            // The callback runs without the lock, so it can call Find without deadlocking on the
            // mutex.
            lock.unlock();
            m_fitted();
            lock.lock();
        }
    }
}

}  // namespace pixmoor
