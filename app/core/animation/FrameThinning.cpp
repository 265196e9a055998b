/*
 * Greedily picks which animation frames to drop and rebuilds the animation without them. DropOrder
 * keeps a linked list of the frames still kept, each with the time it would show. A set orders the
 * droppable frames by cost, and a map from frame index gives each frame's list position and
 * current cost. Each round drops the cheapest frame, lends its time to the frame before it and
 * reprices only its two neighbours. FramesToKeep cuts that order to the requested count, and
 * KeepFrames builds the thinned animation from the kept indices.
 */
#include "app/core/animation/FrameThinning.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <set>

#include "app/core/animation/AnimationFidelity.h"

namespace pixmoor {

namespace {

// What showing `shown` instead of `dropped` costs: the squared difference of what they
// show, times the time it would show (at least 1, so frames of no delay still count by
// their difference).
double DropCost(const TAvatarFrame& shown, const TAvatarFrame& dropped, int time) {
    // Example: a squared difference of 40 costs 40 for a frame of delay 0, the same as for delay
    // 1; with delay 5 it costs 200.
    return static_cast<double>(SquaredDifferences(shown.Seen, dropped.Seen)) * std::max(time, 1);
}

// A frame still kept and the time it shows with the dropped frames after it.
struct TKept {
    std::size_t Index;
    int Time;
};

}  // namespace

std::vector<std::size_t> DropOrder(const TAvatarAnimation& animation) {
    const std::vector<TAvatarFrame>& frames = animation.Frames;
    // A std::list, so erasing a dropped frame leaves valid the iterators that entries holds for
    // the others.
    std::list<TKept> kept;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        kept.push_back({i, frames[i].Delay});
    }
    using TPosition = std::list<TKept>::iterator;
    // Prices a frame as it stands now against the kept frame before it, so it must never be called
    // on the list's first element. A merge whose summed time passes MaxFrameDelay costs infinity,
    // which the loop below treats as never droppable.
    const auto costOf = [&](TPosition frame) {
        const TKept& before = *std::prev(frame);
        return before.Time + frame->Time > MaxFrameDelay
                   ? std::numeric_limits<double>::infinity()
                   : DropCost(frames[before.Index], frames[frame->Index], frame->Time);
    };
    // Every kept frame after the first, by what dropping it costs now.
    std::set<std::pair<double, std::size_t>> byCost;
    // Keeps each frame's current cost so the exact pair in byCost can be found and erased before
    // the frame is repriced.
    std::map<std::size_t, std::pair<TPosition, double>> entries;
    for (auto frame = std::next(kept.begin()); frame != kept.end(); ++frame) {
        const double cost = costOf(frame);
        entries[frame->Index] = {frame, cost};
        byCost.insert({cost, frame->Index});
    }
    std::vector<std::size_t> order;
    // Stops once only infinite costs remain. Equal costs go to the lower index, through the pair
    // ordering.
    while (!byCost.empty() && byCost.begin()->first != std::numeric_limits<double>::infinity()) {
        const std::size_t cheapest = byCost.begin()->second;
        order.push_back(cheapest);
        const TPosition dropped = entries[cheapest].first;
        byCost.erase(byCost.begin());
        entries.erase(cheapest);
        const TPosition before = std::prev(dropped);
        // The dropped frame's time moves to the frame before it, as KeepFrames does when it sums
        // delays.
        before->Time += dropped->Time;
        const TPosition after = kept.erase(dropped);
        // The frame before shows longer now, and the frame after follows another one.
        for (const TPosition changed : {before, after}) {
            // The first frame is never in byCost, and the end iterator means the dropped frame was
            // the last one, so neither is repriced.
            if (changed == kept.end() || changed == kept.begin()) {
                continue;
            }
            auto& entry = entries[changed->Index];
            // Erases by the old cost, because the set is keyed on it; inserting first would leave
            // a stale pair behind.
            byCost.erase({entry.second, changed->Index});
            entry.second = costOf(changed);
            byCost.insert({entry.second, changed->Index});
        }
    }
    return order;
}

std::vector<std::size_t> FramesToKeep(const std::vector<std::size_t>& dropOrder, std::size_t frames,
                                      std::size_t keep) {
    std::vector<bool> dropped(frames, false);
    // Drops all but max(keep, 1) frames, and no more than the order offers. Example: 10 frames,
    // keep 3 and an order of 5 give drops = min(5, 10 - 3) = 5, which leaves 5 frames. A keep
    // larger than frames gives 0.
    const std::size_t drops =
        std::min(dropOrder.size(), frames - std::min(frames, std::max<std::size_t>(keep, 1)));
    for (std::size_t i = 0; i < drops; ++i) {
        dropped[dropOrder[i]] = true;
    }
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < frames; ++i) {
        if (!dropped[i]) {
            kept.push_back(i);
        }
    }
    return kept;
}

std::vector<std::size_t> FramesToKeep(const TAvatarAnimation& animation, std::size_t keep) {
    return FramesToKeep(DropOrder(animation), animation.Frames.size(), keep);
}

TAvatarAnimation KeepFrames(const TAvatarAnimation& animation,
                            const std::vector<std::size_t>& kept) {
    TAvatarAnimation thinned{animation.Width, animation.Height, {}, animation.LoopCount};
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // A kept frame runs up to the next kept index, and the last one runs to the end, so kept
        // must be ascending. Example: kept {0, 3} of 5 frames gives frame 0 the delays of frames 0
        // to 2 and frame 3 those of frames 3 and 4.
        const std::size_t end = k + 1 < kept.size() ? kept[k + 1] : animation.Frames.size();
        TAvatarFrame frame{animation.Frames[kept[k]].Picture, animation.Frames[kept[k]].Seen, 0};
        for (std::size_t i = kept[k]; i < end; ++i) {
            frame.Delay += animation.Frames[i].Delay;
        }
        thinned.Frames.push_back(std::move(frame));
    }
    return thinned;
}

}  // namespace pixmoor
