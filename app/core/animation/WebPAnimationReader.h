#pragma once

#include <cstdint>
#include <vector>

#include "app/core/animation/AnimationReader.h"
#include "formats/WebPAnimation.h"

namespace pixmoor {

// Plays an animated WebP file through libwebp's composition. A pixel the canvas shows
// partly transparent is drawn on white, as a still WebP source is, and counts as opaque;
// only fully transparent pixels stay transparent. Frame times in milliseconds become
// delays in hundredths that add up to the same total.
class TWebPAnimationReader final : public TAnimationReader {
public:
    explicit TWebPAnimationReader(std::vector<std::uint8_t> file);

    std::optional<std::uint16_t> LoopCount() const override;
    bool Next() override;

private:
    std::vector<std::uint8_t> m_file;
    TWebPAnimation m_animation;
    bool m_started = false;
    int m_endHundredths = 0;
};

}  // namespace pixmoor
