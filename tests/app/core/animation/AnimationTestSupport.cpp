/*
 * Builds and compares animations for the tests. Drawn makes pictures from rows of letters, and
 * AnimationOf wraps them with delays into an avatar animation. TimelineOf reduces either an
 * animation or a giflib playback to one comparable form, by way of AsGiflibPicture.
 * SlidingGradient supplies a many-coloured animation, and ScriptedReader replays given pictures
 * through the reader interface.
 */
#include "tests/app/core/animation/AnimationTestSupport.h"

namespace pixmoor::test {

namespace {
constexpr int RgbaBytes = 4;
}

std::vector<std::uint32_t> AsGiflibPicture(const TRgbaPixels& picture) {
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i < picture.Bytes.size(); i += RgbaBytes) {
        const std::uint8_t* pixel = &picture.Bytes[i];
        // A pixel of zero alpha becomes GiflibClear whatever its colour bytes. Any other alpha is
        // dropped, so half-transparent pixels compare by colour alone.
        pixels.push_back(pixel[3] == 0 ? GiflibClear
                                       : static_cast<std::uint32_t>(pixel[0]) << 16 |
                                             pixel[1] << 8 | pixel[2]);
    }
    return pixels;
}

Timeline TimelineOf(const std::vector<std::vector<std::uint32_t>>& pictures,
                    const std::vector<int>& delays) {
    Timeline timeline;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Only neighbours join. Pictures P, P, Q with delays 1, 2, 3 give P, Q with durations 3,
        // 3, while P, Q, P stays three entries. The delays must be at least as many as the
        // pictures.
        if (!timeline.Pictures.empty() && timeline.Pictures.back() == pictures[i]) {
            timeline.Durations.back() += delays[i];
        } else {
            timeline.Pictures.push_back(pictures[i]);
            timeline.Durations.push_back(delays[i]);
        }
    }
    return timeline;
}

Timeline TimelineOf(const GiflibPlayback& playback) {
    return TimelineOf(playback.Pictures, playback.Delays);
}

Timeline TimelineOf(const TAvatarAnimation& animation) {
    std::vector<std::vector<std::uint32_t>> pictures;
    std::vector<int> delays;
    for (const TAvatarFrame& frame : animation.Frames) {
        pictures.push_back(AsGiflibPicture(frame.Picture));
        delays.push_back(frame.Delay);
    }
    return TimelineOf(pictures, delays);
}

TRgbaPixels Drawn(std::initializer_list<std::string> rows,
                  const std::vector<std::uint32_t>& palette) {
    TRgbaPixels picture;
    // Width is taken from the first row, so every row is expected to be as long.
    picture.Width = static_cast<int>(rows.begin()->size());
    picture.Height = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        for (const char letter : row) {
            if (letter == '.') {
                picture.Bytes.insert(picture.Bytes.end(), {0, 0, 0, 0});
                continue;
            }
            // 'A' is palette index 0. A letter past the palette's end makes at() throw
            // std::out_of_range.
            const std::uint32_t color = palette.at(static_cast<std::size_t>(letter - 'A'));
            picture.Bytes.insert(picture.Bytes.end(), {static_cast<std::uint8_t>(color >> 16),
                                                       static_cast<std::uint8_t>(color >> 8),
                                                       static_cast<std::uint8_t>(color), 255});
        }
    }
    return picture;
}

TAvatarAnimation AnimationOf(const std::vector<TRgbaPixels>& pictures,
                             const std::vector<int>& delays) {
    // The size comes from the first picture. LoopCount is left empty, which means no looping
    // extension.
    TAvatarAnimation animation{pictures.front().Width, pictures.front().Height, {}, {}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::vector<std::uint8_t> seen;
        for (std::size_t p = 0; p < pictures[i].Bytes.size(); p += RgbaBytes) {
            for (int channel = 0; channel < 3; ++channel) {
                // Each pixel gives three bytes with no alpha: each channel as OnWhite computes it
                // from that channel and the pixel's alpha.
                seen.push_back(OnWhite(pictures[i].Bytes[p + channel], pictures[i].Bytes[p + 3]));
            }
        }
        animation.Frames.push_back({pictures[i], seen, delays[i]});
    }
    return animation;
}

TAvatarAnimation SlidingGradient() {
    std::vector<TRgbaPixels> pictures;
    for (int frame = 0; frame < 24; ++frame) {
        TRgbaPixels picture;
        picture.Width = 40;
        picture.Height = 30;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // u advances 3 columns a frame, so the gradient slides sideways. The byte cast
                // wraps u * 5; at frame 1, x = 0, u is 3 and red is 15.
                const int u = x + frame * 3;
                picture.Bytes.insert(
                    picture.Bytes.end(),
                    {static_cast<std::uint8_t>(u * 5), static_cast<std::uint8_t>(y * 8),
                     static_cast<std::uint8_t>((u * y) % 256), 255});
            }
        }
        pictures.push_back(picture);
    }
    TAvatarAnimation animation = AnimationOf(pictures, std::vector<int>(24, 7));
    // A count of 0 is what the header calls looping for ever.
    animation.LoopCount = 0;
    return animation;
}

ScriptedReader::ScriptedReader(std::vector<TRgbaPixels> pictures, std::vector<int> delays)
    : m_pictures(std::move(pictures)), m_delays(std::move(delays)) {
    // The canvas has the pictures' size before the first Next, so the pictures must not be empty.
    m_canvas = m_pictures.front();
}

bool ScriptedReader::Next() {
    if (m_next == m_pictures.size()) {
        return false;
    }
    m_canvas = m_pictures[m_next];
    m_delay = m_delays[m_next++];
    // Every step reports the whole canvas as changed, so callers redo all of it.
    m_changed = Bounds(0, 0, m_canvas.Width, m_canvas.Height);
    return true;
}

}  // namespace pixmoor::test
