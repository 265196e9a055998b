/*
 * Turns Step and Skip counts into a share of six steps per frame. With 3 frames the total is 18,
 * so step 9 reports 50; the result is clamped to 0..100 before it is narrowed to a byte.
 */
#include "gif/colour/TidyProgress.h"

#include <algorithm>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "platform/MulDiv.h"

namespace pixmoor {

namespace {

constexpr int StepsPerFrame = 6;

}  // namespace

TTidyProgress::TTidyProgress(TGIFImage& image)
    : m_image(image), m_total(StepsPerFrame * image.Frames().ItemCount()) {}

void TTidyProgress::Report() {
    const int percent = std::clamp(MulDiv(m_step, 100, m_total), 0, 100);
    m_image.ReportProgress(m_image, TProgressStage::psRunning, static_cast<std::uint8_t>(percent),
                           false, giftexts::Optimizing);
}

}  // namespace pixmoor
