#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/render/PainterClock.h"
#include "platform/Bitmap.h"

namespace pixmoor::test {

// Time that passes only when the painter waits or sleeps, and exactly as long as asked.
// An endless wait still blocks on the event, so that only a stop ends it.
class FakePainterClock : public TPainterClock {
public:
    std::uint32_t Milliseconds() override { return m_now; }
    void Sleep(int milliseconds) override { m_now += static_cast<std::uint32_t>(milliseconds); }
    bool WaitFor(TWakeUpEvent& event, int milliseconds) override;

private:
    std::atomic<std::uint32_t> m_now{1000};
};

// Timing and disposal of a frame, given by a graphic control extension.
struct FrameTiming {
    std::uint16_t Delay = 0;
    std::uint8_t Disposal = 1;
};
void SetTiming(TGIFSubImage& frame, FrameTiming timing);
void AddLoopExtension(TGIFSubImage& frame, std::uint16_t count);

// An animation of 1 x 1 frames on a 1 x 1 screen, one per timing (none: no control
// extension), all in one global colour.
void MakeAnimation(TGIFImage& document, const std::vector<std::optional<FrameTiming>>& frames);

// A white 24-bit bitmap.
TBitmap WhiteBitmap(int width, int height);

// Handles what painters hand to this (main) thread until the document has none left.
void PumpUntilPaintersEnd(TGIFImage& document);
bool HasPainters(TGIFImage& document);

// The frames a painter announced as due, with the clock at each.
struct DueFrame {
    int Frame;
    std::uint32_t Time;
    bool operator==(const DueFrame&) const = default;
};

}  // namespace pixmoor::test
