/*
 * Turns an animation file into the pictures a viewer would show, then scores an output animation
 * against a source one. ShowAnimation composes every frame on white into packed RGB and stamps it
 * with the sum of the delays before it. TQualityJudge then takes each source picture, finds the
 * output picture on screen at that moment, and compares the two by PSNR. The source picture is
 * first area-shrunk to the output size, and these shrunk references are rebuilt only when the
 * output size changes between calls.
 */
#include "bench/cli/AnimationQuality.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/core/AreaResampler.h"
#include "app/core/animation/AnimationSource.h"

namespace pixmoor::bench {

namespace {

constexpr int RgbBytes = 3;
constexpr double MaxPsnr = 100;

// Byte 3 of each four-byte pixel is the alpha passed to OnWhite with each of the other three
// bytes.
std::vector<std::uint8_t> OnWhiteRgb(const TRgbaPixels& canvas) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(canvas.Width) * canvas.Height * RgbBytes);
    for (std::size_t i = 0; i < canvas.Bytes.size(); i += 4) {
        for (int channel = 0; channel < RgbBytes; ++channel) {
            rgb.push_back(OnWhite(canvas.Bytes[i + channel], canvas.Bytes[i + 3]));
        }
    }
    return rgb;
}

std::vector<std::uint8_t> Shrunk(const std::vector<std::uint8_t>& rgb, int width, int height,
                                 int targetWidth, int targetHeight) {
    // A source already at the output size is compared unfiltered.
    if (width == targetWidth && height == targetHeight) {
        return rgb;
    }
    TAreaFilter filter(width, height, targetWidth, targetHeight, RgbBytes);
    std::vector<std::uint8_t> shrunk(static_cast<std::size_t>(targetWidth) * targetHeight *
                                     RgbBytes);
    const auto row = [&](int y) {
        return rgb.data() + static_cast<std::size_t>(y) * width * RgbBytes;
    };
    for (int y = 0; y < targetHeight; ++y) {
        filter.ResampleRow(y, row,
                           shrunk.data() + static_cast<std::size_t>(y) * targetWidth * RgbBytes);
    }
    return shrunk;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double difference = static_cast<double>(a[i]) - b[i];
        squares += difference * difference;
    }
    if (squares == 0) {
        return MaxPsnr;
    }
    // This is 10 log10(255² / mean squared error), so a mean squared error of 1 gives about 48.1
    // dB.
    return std::min(MaxPsnr, 10 * std::log10(255.0 * 255.0 * a.size() / squares));
}

// The output picture showing at the moment: the last one that starts at or before it.
const TShownAnimation::TPicture& ShowingAt(const TShownAnimation& animation, long long moment) {
    // With starts 0, 8 and 16, a moment of 10 finds the picture at 16, so the one at 8 is
    // returned. A moment before every start gets the first picture.
    const auto after =
        std::upper_bound(animation.Pictures.begin(), animation.Pictures.end(), moment,
                         [](long long time, const TShownAnimation::TPicture& picture) {
                             return time < picture.Start;
                         });
    return after == animation.Pictures.begin() ? animation.Pictures.front() : *(after - 1);
}

}  // namespace

TShownAnimation ShowAnimation(const std::string& file) {
    const std::unique_ptr<TAnimationReader> reader = OpenAnimation(file);
    if (!reader) {
        throw std::runtime_error(file + " is no animation");
    }
    TShownAnimation shown{reader->Width(), reader->Height(), {}};
    // Delays of 8, 8 and 8 give starts of 0, 8 and 16.
    long long start = 0;
    while (reader->Next()) {
        shown.Pictures.push_back({OnWhiteRgb(reader->Canvas()), start});
        start += reader->Delay();
    }
    return shown;
}

double TQualityJudge::MeanPsnr(const TShownAnimation& output) {
    // The cached size starts at 0 x 0, so the first call always builds the references.
    if (output.Width != m_width || output.Height != m_height) {
        m_width = output.Width;
        m_height = output.Height;
        m_references.clear();
        for (const TShownAnimation::TPicture& picture : m_source.Pictures) {
            m_references.push_back(
                Shrunk(picture.Rgb, m_source.Width, m_source.Height, m_width, m_height));
        }
    }
    double total = 0;
    for (std::size_t i = 0; i < m_source.Pictures.size(); ++i) {
        // Output pictures are only sampled at source moments, so an output picture that starts and
        // ends between two of them is never judged.
        total += Psnr(m_references[i], ShowingAt(output, m_source.Pictures[i].Start).Rgb);
    }
    return total / static_cast<double>(m_source.Pictures.size());
}

}  // namespace pixmoor::bench
