#pragma once

#include <memory>

#include "app/core/SourceCrop.h"
#include "app/core/animation/AnimationReader.h"

namespace pixmoor {

// An animation cut to the part of its canvas that a crop keeps, the same rectangle for
// every frame, so that --square and --crop shape an animated avatar as they shape a
// still one. Delays and the looping count are the whole animation's.
class TCroppedAnimationReader final : public TAnimationReader {
public:
    // Raises what CroppedRectangle raises for the whole animation's canvas.
    TCroppedAnimationReader(std::unique_ptr<TAnimationReader> whole, const TSourceCrop& crop);

    std::optional<std::uint16_t> LoopCount() const override { return m_whole->LoopCount(); }
    bool Next() override;

private:
    std::unique_ptr<TAnimationReader> m_whole;
    TRect m_kept;
};

}  // namespace pixmoor
