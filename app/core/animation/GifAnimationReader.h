#pragma once

#include <memory>
#include <vector>

#include "app/core/animation/AnimationReader.h"

namespace pixmoor {

class TGIFImage;
class TGIFSubImage;

// Plays a GIF document as a viewer does: the canvas starts transparent, each frame's
// opaque pixels cover it, and before the next frame the disposal method of this one
// clears its area to transparent (2, restore to background, as browsers show it),
// brings back what was under it (3, restore previous) or keeps it (every other method).
// Frames without pixels are passed over; indices beyond the colour table show black. A
// logical screen too large for a bitmap raises EOutOfMemory "Bitmap is too large (W x H)".
class TGifAnimationReader final : public TAnimationReader {
public:
    explicit TGifAnimationReader(std::unique_ptr<TGIFImage> document);
    ~TGifAnimationReader() override;

    std::optional<std::uint16_t> LoopCount() const override { return m_loopCount; }
    bool Next() override;

private:
    void Dispose();
    void Draw(const TGIFSubImage& frame, const TRect& place);

    std::unique_ptr<TGIFImage> m_document;
    std::optional<std::uint16_t> m_loopCount;
    int m_nextFrame = 0;
    bool m_started = false;
    // What the latest frame leaves behind for the next one.
    int m_disposal = 0;
    TRect m_place;
    std::vector<std::uint8_t> m_under;
};

}  // namespace pixmoor
