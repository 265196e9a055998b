#include "app/core/animation/AnimationByteLimit.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/core/AvatarSaving.h"
#include "app/core/animation/AnimationEncoding.h"
#include "app/core/animation/AnimationFidelity.h"
#include "app/core/animation/FrameThinning.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace pixmoor {

namespace {

// The colour counts a limit steps down through, below what was asked for.
constexpr int FewerColors[] = {192, 128, 96, 64, 48, 32, 24, 16, 12, 8, 6, 4, 3, 2};
constexpr int WebCubeColors = 216;

std::vector<TPaletteChoice> ColorLadder(const TPaletteChoice& asked) {
    std::vector<TPaletteChoice> ladder{asked};
    const int top = asked.Kind == TAnimationColors::WebCube ? WebCubeColors : asked.Colors;
    for (const int colors : FewerColors) {
        if (colors < top) {
            ladder.push_back({TAnimationColors::Octree, colors});
        }
    }
    return ladder;
}

// All frames, then each step about a quarter fewer, down to one.
std::vector<std::size_t> FrameLadder(std::size_t frames) {
    std::vector<std::size_t> ladder{frames};
    while (ladder.back() > 1) {
        ladder.push_back(std::min(ladder.back() - 1, ladder.back() * 3 / 4));
    }
    return ladder;
}

// A coded animation, and how close it comes to the animation when it fits the limit (only
// those are ever compared, and measuring takes longer than coding).
struct TTrial {
    std::vector<std::uint8_t> Bytes;
    double Psnr = 0;
};

// The animation coded with the colours of a step of the colour ladder and a number of
// frames, each such trial coded once.
class TSearch {
public:
    TSearch(const TAvatarAnimation& animation, const TPaletteChoice& asked, std::size_t maxBytes,
            std::stop_token stop)
        : m_animation(animation),
          m_colors(ColorLadder(asked)),
          m_frames(FrameLadder(animation.Frames.size())),
          m_dropOrder(DropOrder(animation)),
          m_maxBytes(maxBytes),
          m_stop(std::move(stop)),
          m_wholeIndexer(animation) {}

    std::size_t ColorSteps() const { return m_colors.size(); }
    std::size_t FrameSteps() const { return m_frames.size(); }
    int Colors(std::size_t step) const { return m_colors[step].Colors; }
    std::size_t Frames(std::size_t step) const { return m_frames[step]; }
    std::size_t AllFrames() const { return m_animation.Frames.size(); }

    const TTrial& Try(std::size_t colorStep, std::size_t frames) {
        auto found = m_trials.find({colorStep, frames});
        if (found != m_trials.end()) {
            return found->second;
        }
        // A trial of a long animation takes a while: one no longer wanted ends here.
        if (m_stop.stop_requested()) {
            throw EAbort();
        }
        const TStep step = Step(frames);
        const TIndexedAnimation indexed = step.Indexer.Index(m_colors[colorStep]);
        TTrial trial{EncodeAnimation(step.Animation, indexed)};
        if (trial.Bytes.size() <= m_maxBytes) {
            trial.Psnr = MeanPsnr(m_animation, Kept(frames), indexed);
        }
        return m_trials[{colorStep, frames}] = std::move(trial);
    }

private:
    // The animation with the frames of one step only, and its indexer.
    struct TStep {
        const TAvatarAnimation& Animation;
        TAnimationIndexer& Indexer;
    };
    struct TThinned {
        TThinned(const TAvatarAnimation& animation, const std::vector<std::size_t>& kept)
            : Animation(KeepFrames(animation, kept)), Indexer(Animation) {}
        TThinned(const TThinned&) = delete;
        TThinned& operator=(const TThinned&) = delete;

        TAvatarAnimation Animation;
        TAnimationIndexer Indexer;
    };

    // With every frame it is the animation itself. Trials mostly follow one another with
    // the same frames, and a copy of every picture costs as much as coding them, so only
    // the last other number's is kept.
    TStep Step(std::size_t frames) {
        if (frames == AllFrames()) {
            return {m_animation, m_wholeIndexer};
        }
        if (m_thinnedFrames != frames) {
            m_thinned.emplace(m_animation, Kept(frames));
            m_thinnedFrames = frames;
        }
        return {m_thinned->Animation, m_thinned->Indexer};
    }

    const std::vector<std::size_t>& Kept(std::size_t frames) {
        auto found = m_kept.find(frames);
        if (found == m_kept.end()) {
            found = m_kept.emplace(frames, FramesToKeep(m_dropOrder, AllFrames(), frames)).first;
        }
        return found->second;
    }

    const TAvatarAnimation& m_animation;
    std::vector<TPaletteChoice> m_colors;
    std::vector<std::size_t> m_frames;
    std::vector<std::size_t> m_dropOrder;
    std::size_t m_maxBytes;
    std::stop_token m_stop;
    std::map<std::size_t, std::vector<std::size_t>> m_kept;
    TAnimationIndexer m_wholeIndexer;
    std::optional<TThinned> m_thinned;
    std::size_t m_thinnedFrames = 0;
    std::map<std::pair<std::size_t, std::size_t>, TTrial> m_trials;
};

std::string GivenUp(const TSearch& search, const TPaletteChoice& asked, std::size_t colorStep,
                    std::size_t frames, std::size_t maxBytes) {
    std::vector<std::string> parts;
    if (colorStep > 0) {
        parts.push_back(Format("%d colours instead of %s", search.Colors(colorStep),
                               asked.Kind == TAnimationColors::WebCube
                                   ? "the web cube's 216"
                                   : std::to_string(asked.Colors).c_str()));
    }
    if (frames < search.AllFrames()) {
        parts.push_back(
            Format("%zu of its %zu frames (each dropped frame's time goes to the "
                   "frame before it)",
                   frames, search.AllFrames()));
    }
    if (parts.empty()) {
        return {};
    }
    std::string text = Format("to fit in %zu bytes the animation keeps ", maxBytes) + parts[0];
    if (parts.size() > 1) {
        text += " and " + parts[1];
    }
    return text;
}

}  // namespace

std::string FittingChange(const TFittedAnimation& fitted) {
    std::vector<std::string> parts;
    if (fitted.KeptFrames < fitted.AllFrames) {
        parts.push_back(Format("%zu of %zu frames", fitted.KeptFrames, fitted.AllFrames));
    }
    if (fitted.FewerColors > 0) {
        parts.push_back(Format("%d colours", fitted.FewerColors));
    }
    return parts.empty() ? "" : parts.size() == 1 ? parts[0] : parts[0] + ", " + parts[1];
}

TFittedAnimation FitAnimationToBytes(const TAvatarAnimation& animation, const TPaletteChoice& asked,
                                     std::size_t maxBytes, std::stop_token stop) {
    TSearch search(animation, asked, maxBytes, std::move(stop));
    std::size_t smallest = search.Try(0, search.AllFrames()).Bytes.size();
    const auto fitsWith = [&](std::size_t colorStep, std::size_t frames) {
        const std::size_t bytes = search.Try(colorStep, frames).Bytes.size();
        smallest = std::min(smallest, bytes);
        return bytes <= maxBytes;
    };
    const auto fits = [&](std::size_t colorStep, std::size_t frameStep) {
        return fitsWith(colorStep, search.Frames(frameStep));
    };
    const std::size_t fewestColors = search.ColorSteps() - 1;
    const std::size_t fewestFrames = search.FrameSteps() - 1;
    if (!fits(fewestColors, fewestFrames)) {
        throw EAvatarTooLarge(
            Format("The animation does not fit in %zu bytes: the smallest file came to %zu bytes",
                   maxBytes, smallest));
    }
    // With every frame, the most colours that fit, found by halving the ladder (the size
    // falls with the colours); failing all, the fewest colours and the most frames that fit.
    std::size_t colorStep = fewestColors;
    std::size_t frameStep = 0;
    if (fits(fewestColors, 0)) {
        std::size_t tooMany = 0;
        if (!fits(0, 0)) {
            while (colorStep - tooMany > 1) {
                const std::size_t middle = (tooMany + colorStep) / 2;
                (fits(middle, 0) ? colorStep : tooMany) = middle;
            }
        } else {
            colorStep = 0;
        }
    } else {
        while (!fits(colorStep, frameStep)) {
            ++frameStep;
        }
    }
    // Then each step more colours, with the most frames that still fit, which can only be
    // fewer; the best of them all by PSNR.
    std::pair best{colorStep, frameStep};
    while (colorStep-- > 0) {
        while (frameStep < search.FrameSteps() && !fits(colorStep, frameStep)) {
            ++frameStep;
        }
        if (frameStep == search.FrameSteps()) {
            break;
        }
        if (search.Try(colorStep, search.Frames(frameStep)).Psnr >
            search.Try(best.first, search.Frames(best.second)).Psnr) {
            best = {colorStep, frameStep};
        }
    }
    // The frame ladder's steps are a quarter apart, so more frames than the best step's
    // may still fit with its colours: the most that do, found by halving below the first
    // step up that does not fit, when they come closer to the animation.
    const std::size_t bestColors = best.first;
    std::size_t fittingStep = best.second;
    while (fittingStep > 0 && fits(bestColors, fittingStep - 1)) {
        --fittingStep;
    }
    std::size_t fitting = search.Frames(fittingStep);
    if (fittingStep > 0) {
        std::size_t tooMany = search.Frames(fittingStep - 1);
        while (tooMany - fitting > 1) {
            const std::size_t middle = (fitting + tooMany) / 2;
            (fitsWith(bestColors, middle) ? fitting : tooMany) = middle;
        }
    }
    std::size_t kept = search.Frames(best.second);
    if (search.Try(bestColors, fitting).Psnr > search.Try(bestColors, kept).Psnr) {
        kept = fitting;
    }
    return {search.Try(bestColors, kept).Bytes, GivenUp(search, asked, bestColors, kept, maxBytes),
            bestColors > 0 ? search.Colors(bestColors) : 0, kept, search.AllFrames()};
}

}  // namespace pixmoor
