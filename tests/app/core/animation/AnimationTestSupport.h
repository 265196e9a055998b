#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/core/animation/AnimationReader.h"
#include "app/core/animation/AvatarAnimation.h"
#include "formats/RgbaPixels.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor::test {

// A picture as GiflibPlay gives them: 0xRRGGBB per pixel, GiflibClear where transparent.
std::vector<std::uint32_t> AsGiflibPicture(const TRgbaPixels& picture);

// What an animation shows over time: each picture with how long it shows, a picture
// that repeats the one before joined to it. Two animations that a viewer shows alike
// have equal timelines, however their frames are cut.
struct Timeline {
    std::vector<std::vector<std::uint32_t>> Pictures;
    std::vector<int> Durations;
    friend bool operator==(const Timeline&, const Timeline&) = default;
};
Timeline TimelineOf(const std::vector<std::vector<std::uint32_t>>& pictures,
                    const std::vector<int>& delays);
Timeline TimelineOf(const GiflibPlayback& playback);
Timeline TimelineOf(const TAvatarAnimation& animation);

// A picture drawn from rows of letters, one per pixel: '.' is transparent, and each other
// letter the colour the palette gives it ('A' the first colour, 'B' the next, ...).
TRgbaPixels Drawn(std::initializer_list<std::string> rows,
                  const std::vector<std::uint32_t>& palette);

// An animated avatar of the drawn pictures, each shown for its delay, with no looping
// extension.
TAvatarAnimation AnimationOf(const std::vector<TRgbaPixels>& pictures,
                             const std::vector<int>& delays);

// 24 frames of a 40 x 30 gradient sliding sideways, looping for ever: many colours, every
// frame different, to be made smaller by giving up colours or frames.
TAvatarAnimation SlidingGradient();

// Plays pictures given in advance, each as changed everywhere, for the steps that take a
// reader.
class ScriptedReader : public TAnimationReader {
public:
    ScriptedReader(std::vector<TRgbaPixels> pictures, std::vector<int> delays);
    std::optional<std::uint16_t> LoopCount() const override { return Loops; }
    bool Next() override;

    std::optional<std::uint16_t> Loops;

private:
    std::vector<TRgbaPixels> m_pictures;
    std::vector<int> m_delays;
    std::size_t m_next = 0;
};

}  // namespace pixmoor::test
