#include "app/core/animation/FramePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "gif/model/LZWEncoder.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

// A candidate whose rectangle is more than a quarter larger than the smallest is not
// coded.
constexpr std::int64_t WeighedAreaMargin = 4;

// Thrown when a candidate's coding grows past the best one's, which it can no longer beat.
struct TCodingTooLong {};

// Counts what the coder writes, to weigh candidate frames without keeping their bytes, and
// stops the coding once it passes the limit.
class TByteCounter final : public TStream {
public:
    explicit TByteCounter(std::int64_t limit) : m_limit(limit) {}

    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void*, std::int64_t count) override {
        m_count += count;
        if (m_count > m_limit) {
            throw TCodingTooLong{};
        }
        return count;
    }
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { return m_count; }
    void SetSize(std::int64_t) override {}

private:
    std::int64_t m_limit;
    std::int64_t m_count = 0;
};

// Grows the box to hold pixel (x, y).
void Include(TRect& box, int x, int y) {
    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
           std::max(box.Bottom, y + 1)};
}

// Compares eight indices at a time, as most of a row mostly stays the same.
constexpr std::size_t WordBytes = sizeof(std::uint64_t);

bool WordsDiffer(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t wordA = 0;
    std::uint64_t wordB = 0;
    std::memcpy(&wordA, a, WordBytes);
    std::memcpy(&wordB, b, WordBytes);
    return wordA != wordB;
}

// Where two runs of count indices first differ; count when they do not.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    std::size_t at = 0;
    while (at + WordBytes <= count && !WordsDiffer(a + at, b + at)) {
        at += WordBytes;
    }
    while (at < count && a[at] == b[at]) {
        ++at;
    }
    return at;
}

// One past where two runs of count indices last differ; 0 when they do not.
std::size_t EndOfDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    std::size_t end = count;
    while (end >= WordBytes && !WordsDiffer(a + end - WordBytes, b + end - WordBytes)) {
        end -= WordBytes;
    }
    while (end > 0 && a[end - 1] == b[end - 1]) {
        --end;
    }
    return end;
}

// A way to show picture `target` on top of screen `base`: the rectangle to cover and its
// indices.
struct TCandidate {
    int Disposal = KeepDisposal;
    std::vector<std::uint8_t> Base;
    TRect Place;
    std::vector<std::uint8_t> Pixels;
    std::optional<std::uint8_t> Transparent;
    std::int64_t Bytes = std::numeric_limits<std::int64_t>::max();
};

class TPlanner {
public:
    TPlanner(const TIndexedAnimation& indexed, int width, int height)
        : m_indexed(indexed),
          m_width(width),
          m_height(height),
          m_colors(static_cast<int>(indexed.Colors.Count()) + (indexed.Transparent ? 1 : 0)),
          m_bits(
              std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(m_colors - 1))))) {}

    std::vector<TPlannedFrame> Plan();

private:
    TPlannedFrame First(const std::vector<std::uint8_t>& picture) const;
    TCandidate Best(const std::vector<std::uint8_t>& picture, const TPlannedFrame& previous,
                    const std::vector<std::uint8_t>& screen,
                    const std::vector<std::uint8_t>& underPrevious, bool underKnown);
    TRect DifferingBox(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                       const TRect& within) const;
    bool Cover(TCandidate& candidate, const std::vector<std::uint8_t>& picture,
               const TRect& within);
    void Widen(TPlannedFrame& previous, const std::vector<std::uint8_t>& shown,
               const std::vector<std::uint8_t>& picture) const;
    void LeaveForTheFirst(TPlannedFrame& last, const std::vector<std::uint8_t>& shown,
                          const std::vector<std::uint8_t>& first) const;
    std::optional<std::uint8_t> ClearIndex(const TCandidate& candidate,
                                           const std::vector<std::uint8_t>& picture) const;
    void Weigh(TCandidate& candidate, const std::vector<std::uint8_t>& picture, std::int64_t limit,
               bool alone);
    std::int64_t CodedSize(const std::vector<std::uint8_t>& pixels, const TRect& place,
                           std::int64_t limit);

    bool IsClear(std::uint8_t index) const {
        return m_indexed.Transparent && index == *m_indexed.Transparent;
    }
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    const TIndexedAnimation& m_indexed;
    int m_width;
    int m_height;
    int m_colors;
    int m_bits;
    TLZWEncoder m_encoder;
};

// The bounding box of the picture's visible pixels: with nothing visible, its top left
// pixel, as a frame needs one.
TPlannedFrame TPlanner::First(const std::vector<std::uint8_t>& picture) const {
    TRect box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (!IsClear(picture[At(x, y)])) {
                Include(box, x, y);
            }
        }
    }
    if (box.IsEmpty()) {
        box = Bounds(0, 0, 1, 1);
    }
    TPlannedFrame frame;
    frame.Place = box;
    for (int y = box.Top; y < box.Bottom; ++y) {
        for (int x = box.Left; x < box.Right; ++x) {
            frame.Pixels.push_back(picture[At(x, y)]);
            if (IsClear(picture[At(x, y)])) {
                frame.Transparent = m_indexed.Transparent;
            }
        }
    }
    return frame;
}

// Finds the rectangle of pixels the picture must change on the candidate's base, all of
// which lie within the given rectangle; false when the base shows a pixel that the picture
// wants transparent, which no frame drawn on it can clear.
bool TPlanner::Cover(TCandidate& candidate, const std::vector<std::uint8_t>& picture,
                     const TRect& within) {
    const TRect box = DifferingBox(picture, candidate.Base, within);
    for (int y = box.Top; y < box.Bottom && m_indexed.Transparent; ++y) {
        for (int x = box.Left; x < box.Right; ++x) {
            if (IsClear(picture[At(x, y)]) && !IsClear(candidate.Base[At(x, y)])) {
                return false;
            }
        }
    }
    candidate.Place = box.IsEmpty() ? Bounds(0, 0, 1, 1) : box;
    return true;
}

// The bounding box of the pixels within the rectangle where the two screens differ;
// empty when they do not.
TRect TPlanner::DifferingBox(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                             const TRect& within) const {
    TRect box{m_width, m_height, 0, 0};
    const std::size_t width = static_cast<std::size_t>(within.Width());
    for (int y = within.Top; y < within.Bottom; ++y) {
        const std::uint8_t* rowA = &a[At(within.Left, y)];
        const std::uint8_t* rowB = &b[At(within.Left, y)];
        const std::size_t first = FirstDifference(rowA, rowB, width);
        if (first == width) {
            continue;
        }
        const std::size_t end = first + EndOfDifference(rowA + first, rowB + first, width - first);
        box = UnionRect(box, Rect(within.Left + static_cast<int>(first), y,
                                  within.Left + static_cast<int>(end), y + 1));
    }
    return box;
}

// The coded size of the pixels, or `limit` itself once it is clear they code to more.
std::int64_t TPlanner::CodedSize(const std::vector<std::uint8_t>& pixels, const TRect& place,
                                 std::int64_t limit) {
    TByteCounter counter(limit);
    try {
        m_encoder.Encode(counter, m_bits, place.Width(), place.Height(), false, pixels.data(),
                         m_colors);
    } catch (const TCodingTooLong&) {
        return limit;
    }
    return counter.Position();
}

// The index that leaves a pixel of this candidate as it shows: the transparent slot, or
// without one the first colour that none of the pixels it changes uses; none when they use
// every colour.
std::optional<std::uint8_t> TPlanner::ClearIndex(const TCandidate& candidate,
                                                 const std::vector<std::uint8_t>& picture) const {
    if (m_indexed.Transparent) {
        return m_indexed.Transparent;
    }
    std::array<bool, 256> used{};
    const TRect& place = candidate.Place;
    for (int y = place.Top; y < place.Bottom; ++y) {
        for (int x = place.Left; x < place.Right; ++x) {
            if (picture[At(x, y)] != candidate.Base[At(x, y)]) {
                used[picture[At(x, y)]] = true;
            }
        }
    }
    const auto end = used.begin() + static_cast<std::ptrdiff_t>(m_indexed.Colors.Count());
    const auto unused = std::find(used.begin(), end, false);
    if (unused == end) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(unused - used.begin());
}

// The candidate's pixels: the picture where it differs from the base, and where it does
// not, the pixel that shows (filled) or the index left transparent, whichever codes
// smaller. A candidate alone with one way to draw it needs no coding to be chosen.
void TPlanner::Weigh(TCandidate& candidate, const std::vector<std::uint8_t>& picture,
                     std::int64_t limit, bool alone) {
    const TRect& place = candidate.Place;
    const std::size_t area = static_cast<std::size_t>(place.Width()) * place.Height();
    const std::optional<std::uint8_t> clear = ClearIndex(candidate, picture);
    std::vector<std::uint8_t> filled;
    std::vector<std::uint8_t> cleared;
    filled.reserve(area);
    cleared.reserve(area);
    bool anyShowing = false;
    bool filledClear = false;
    for (int y = place.Top; y < place.Bottom; ++y) {
        for (int x = place.Left; x < place.Right; ++x) {
            const std::uint8_t wanted = picture[At(x, y)];
            const bool showing = wanted == candidate.Base[At(x, y)] && !IsClear(wanted);
            anyShowing = anyShowing || showing;
            filledClear = filledClear || IsClear(wanted);
            filled.push_back(wanted);
            cleared.push_back(showing && clear ? *clear : wanted);
        }
    }
    // Leaving the pixels that already show transparent is a way only when some do.
    const bool twoWays = clear && anyShowing;
    candidate.Bytes = alone && !twoWays ? 0 : CodedSize(filled, place, limit);
    candidate.Transparent = filledClear ? m_indexed.Transparent : std::nullopt;
    candidate.Pixels = std::move(filled);
    if (twoWays) {
        const std::int64_t bytes = CodedSize(cleared, place, candidate.Bytes);
        if (bytes < candidate.Bytes) {
            candidate.Bytes = bytes;
            candidate.Transparent = clear;
            candidate.Pixels = std::move(cleared);
        }
    }
}

// The cheapest way to show the picture after the previous frame, trying each disposal
// method for it: keep the screen, clear its place, or bring back what was under it when
// that is known.
TCandidate TPlanner::Best(const std::vector<std::uint8_t>& picture, const TPlannedFrame& previous,
                          const std::vector<std::uint8_t>& screen,
                          const std::vector<std::uint8_t>& underPrevious, bool underKnown) {
    std::vector<TCandidate> candidates(1);
    candidates[0].Base = screen;
    const auto disposeInto = [&](int disposal, auto pixelOf) {
        TCandidate candidate;
        candidate.Disposal = disposal;
        candidate.Base = screen;
        for (int y = previous.Place.Top; y < previous.Place.Bottom; ++y) {
            for (int x = previous.Place.Left; x < previous.Place.Right; ++x) {
                candidate.Base[At(x, y)] = pixelOf(At(x, y));
            }
        }
        // A disposal that leaves the same screen as another one needs no weighing of its own.
        const bool same =
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const TCandidate& other) { return other.Base == candidate.Base; });
        if (!same) {
            candidates.push_back(std::move(candidate));
        }
    };
    if (m_indexed.Transparent) {
        disposeInto(ClearDisposal, [this](std::size_t) { return *m_indexed.Transparent; });
    }
    if (underKnown) {
        disposeInto(RestoreDisposal,
                    [&underPrevious](std::size_t at) { return underPrevious[at]; });
    }
    // Only where the picture differs from the screen, or where the previous frame's
    // disposal changes it, can anything be left to draw.
    const TRect differs = DifferingBox(picture, screen, Bounds(0, 0, m_width, m_height));
    const TRect within = UnionRect(differs, previous.Place);
    std::erase_if(candidates,
                  [&](TCandidate& candidate) { return !Cover(candidate, picture, within); });
    if (candidates.empty()) {
        return {};
    }
    // Coding costs more than all the rest, so a candidate that must cover far more than
    // the smallest one is not coded at all: it hardly ever codes smaller.
    const auto area = [](const TCandidate& candidate) {
        return static_cast<std::int64_t>(candidate.Place.Width()) * candidate.Place.Height();
    };
    const std::int64_t smallest = area(*std::min_element(
        candidates.begin(), candidates.end(),
        [&](const TCandidate& a, const TCandidate& b) { return area(a) < area(b); }));
    std::erase_if(candidates, [&](const TCandidate& candidate) {
        return area(candidate) > smallest + smallest / WeighedAreaMargin;
    });
    const bool alone = candidates.size() == 1;
    TCandidate best;
    for (TCandidate& candidate : candidates) {
        Weigh(candidate, picture, best.Bytes, alone);
        if (candidate.Bytes < best.Bytes) {
            best = std::move(candidate);
        }
    }
    return best;
}

// Grows the previous frame over every pixel that the picture wants transparent but the
// screen shows, drawing there what the screen already shows, so that clearing its place
// afterwards clears those pixels too. Needed when an earlier frame left such a pixel
// behind, outside the previous frame's place.
void TPlanner::Widen(TPlannedFrame& previous, const std::vector<std::uint8_t>& shown,
                     const std::vector<std::uint8_t>& picture) const {
    TRect box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (IsClear(picture[At(x, y)]) && !IsClear(shown[At(x, y)])) {
                Include(box, x, y);
            }
        }
    }
    const TRect old = previous.Place;
    const TRect place = UnionRect(old, box);
    std::vector<std::uint8_t> pixels;
    for (int y = place.Top; y < place.Bottom; ++y) {
        for (int x = place.Left; x < place.Right; ++x) {
            const bool inside = x >= old.Left && x < old.Right && y >= old.Top && y < old.Bottom;
            pixels.push_back(inside ? previous.Pixels[static_cast<std::size_t>(
                                          (y - old.Top) * old.Width() + x - old.Left)]
                                    : shown[At(x, y)]);
            if (IsClear(pixels.back())) {
                previous.Transparent = m_indexed.Transparent;
            }
        }
    }
    previous.Place = place;
    previous.Pixels = std::move(pixels);
}

std::vector<TPlannedFrame> TPlanner::Plan() {
    const std::vector<std::vector<std::uint8_t>>& pictures = m_indexed.Frames;
    std::vector<TPlannedFrame> plans{First(pictures.front())};
    std::vector<std::uint8_t> under(pictures.front().size(), m_indexed.Transparent.value_or(0));
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        // Under the first frame lies the empty, transparent screen, which only the slot
        // can stand for.
        const bool underKnown = m_indexed.Transparent.has_value() || i > 1;
        TCandidate best = Best(pictures[i], plans.back(), pictures[i - 1], under, underKnown);
        if (best.Pixels.empty()) {
            Widen(plans.back(), pictures[i - 1], pictures[i]);
            best = Best(pictures[i], plans.back(), pictures[i - 1], under, underKnown);
        }
        plans.back().Disposal = best.Disposal;
        under = std::move(best.Base);
        plans.push_back({best.Place, std::move(best.Pixels), best.Transparent});
    }
    LeaveForTheFirst(plans.back(), pictures.back(), pictures.front());
    return plans;
}

// Browsers start every pass on an empty screen, but other viewers draw the first frame
// over what the last one left. So when the last picture shows a pixel that the first
// wants transparent, the last frame grows over every such pixel and clears its place.
void TPlanner::LeaveForTheFirst(TPlannedFrame& last, const std::vector<std::uint8_t>& shown,
                                const std::vector<std::uint8_t>& first) const {
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (IsClear(first[at]) && !IsClear(shown[at])) {
            Widen(last, shown, first);
            last.Disposal = ClearDisposal;
            return;
        }
    }
}

}  // namespace

std::vector<TPlannedFrame> PlanFrames(const TIndexedAnimation& indexed, int width, int height) {
    return TPlanner(indexed, width, height).Plan();
}

}  // namespace pixmoor
