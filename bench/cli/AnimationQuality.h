#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pixmoor::bench {

// What a viewer shows of an animation at its own size: every composed picture on white
// (red, green, blue per pixel) and the moment it starts, in hundredths of a second.
struct TShownAnimation {
    int Width = 0;
    int Height = 0;
    struct TPicture {
        std::vector<std::uint8_t> Rgb;
        long long Start = 0;
    };
    std::vector<TPicture> Pictures;
};

// Plays a GIF or WebP animation of at least two frames; raises for anything else.
TShownAnimation ShowAnimation(const std::string& file);

// How close an output comes to the source: for every source picture, the PSNR (in dB, at
// most 100) of the output picture showing at its moment against the source picture
// shrunk to the output's size by area averaging; the mean over the source's pictures.
// The shrunk source pictures are kept for the next output of the same size.
class TQualityJudge {
public:
    explicit TQualityJudge(TShownAnimation source) : m_source(std::move(source)) {}

    const TShownAnimation& Source() const { return m_source; }
    double MeanPsnr(const TShownAnimation& output);

private:
    TShownAnimation m_source;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::vector<std::uint8_t>> m_references;
};

}  // namespace pixmoor::bench
