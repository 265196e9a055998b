#include "app/core/animation/AnimationPalette.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "gif/colour/ColorQuantizer.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/NetscapeColorLookup.h"
#include "gif/colour/Palettes.h"
#include "gif/colour/SlowColorLookup.h"

namespace pixmoor {

namespace {

constexpr int MaxColors = 256;
constexpr int OctreeColorBits = 8;
// Enough samples for the octree to see every colour that matters, few enough that
// feeding it costs little beside the rest: a long animation is sampled evenly.
constexpr std::int64_t MaxOctreeSamples = std::int64_t{1} << 18;
constexpr std::size_t SampleRowWidth = 1024;
constexpr std::int64_t RememberedFrames = 4;

bool IsOpaque(const std::uint8_t* pixel) {
    return pixel[3] != 0;
}

// Compared as one word: a call to compare four bytes costs more than the rest of a pixel.
bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    std::memcpy(&wordA, a, RgbaBytes);
    std::memcpy(&wordB, b, RgbaBytes);
    return wordA == wordB;
}

TColor ColorOf(const std::uint8_t* pixel) {
    return RGB(pixel[0], pixel[1], pixel[2]);
}

// Calls visit with every opaque pixel of every frame, frame after frame, until it
// answers false.
template <class Visit>
void ForEachOpaquePixel(const TAvatarAnimation& animation, Visit visit) {
    for (const TAvatarFrame& frame : animation.Frames) {
        const auto& bytes = frame.Picture.Bytes;
        for (std::size_t i = 0; i < bytes.size(); i += RgbaBytes) {
            if (IsOpaque(&bytes[i]) && !visit(&bytes[i])) {
                return;
            }
        }
    }
}

// The animation's colours in order of first use, or none when there are more than limit.
// A pixel that repeats the one before it, or the one at its place in the previous
// frame, brings no new colour and is passed over.
std::optional<std::vector<TColor>> DistinctColors(const TAvatarAnimation& animation, int limit) {
    std::vector<TColor> colors;
    std::unordered_set<TColor> seen;
    const decltype(TRgbaPixels::Bytes)* previous = nullptr;
    for (const TAvatarFrame& frame : animation.Frames) {
        const auto& bytes = frame.Picture.Bytes;
        for (std::size_t i = 0; i < bytes.size(); i += RgbaBytes) {
            const bool repeated = (i > 0 && SamePixel(&bytes[i], &bytes[i - RgbaBytes])) ||
                                  (previous != nullptr && SamePixel(&bytes[i], &(*previous)[i]));
            if (repeated || !IsOpaque(&bytes[i]) || !seen.insert(ColorOf(&bytes[i])).second) {
                continue;
            }
            colors.push_back(ColorOf(&bytes[i]));
            if (static_cast<int>(colors.size()) > limit) {
                return std::nullopt;
            }
        }
        previous = &bytes;
    }
    return colors;
}

TPalette PaletteOf(const std::vector<TColor>& colors) {
    std::vector<TPaletteEntry> entries;
    for (const TColor color : colors) {
        entries.push_back({GetRValue(color), GetGValue(color), GetBValue(color), 0});
    }
    return TPalette(std::move(entries));
}

// Every opaque pixel, or an even choice of them for a long animation, as the rows of a
// 24-bit bitmap for the octree to read. Padding beyond the last sample repeats the first
// one, which moves no average much.
TBitmap OctreeSamples(const TAvatarAnimation& animation) {
    const std::int64_t pixels = std::int64_t{animation.Width} * animation.Height *
                                static_cast<std::int64_t>(animation.Frames.size());
    const std::int64_t stride =
        std::max<std::int64_t>(1, (pixels + MaxOctreeSamples - 1) / MaxOctreeSamples);
    std::vector<std::uint8_t> bgr;
    std::int64_t skip = 0;
    ForEachOpaquePixel(animation, [&](const std::uint8_t* pixel) {
        if (skip-- == 0) {
            bgr.insert(bgr.end(), {pixel[2], pixel[1], pixel[0]});
            skip = stride - 1;
        }
        return true;
    });
    if (bgr.empty()) {
        bgr.assign(3, 0);
    }
    const std::size_t rowBytes = SampleRowWidth * 3;
    const std::size_t rows = (bgr.size() + rowBytes - 1) / rowBytes;
    for (std::size_t padding = bgr.size(); padding < rows * rowBytes; padding += 3) {
        bgr.insert(bgr.end(), bgr.begin(), bgr.begin() + 3);
    }
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(SampleRowWidth, static_cast<int>(rows));
    for (std::size_t row = 0; row < rows; ++row) {
        std::copy_n(&bgr[row * rowBytes], rowBytes, bitmap.ScanLine(static_cast<int>(row)));
    }
    return bitmap;
}

TPalette OctreePalette(const TBitmap& samples, int budget) {
    TDIBReader reader(samples, TPixelFormat::pf24bit);
    TColorQuantizer quantizer(budget, OctreeColorBits);
    quantizer.Feed(reader);
    return TPalette(quantizer.Harvest());
}

// The picture's indices. Pixels that repeat the previous picture's take its indices
// as they are: most of an animation stays still from frame to frame.
std::vector<std::uint8_t> FrameIndices(const TRgbaPixels& picture, const TRgbaPixels* previous,
                                       const std::vector<std::uint8_t>* previousIndices,
                                       TColorLookup& lookup, std::uint8_t transparent) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(picture.Width) * picture.Height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint8_t* pixel = &picture.Bytes[i * RgbaBytes];
        if (previous != nullptr && SamePixel(pixel, &previous->Bytes[i * RgbaBytes])) {
            indices[i] = (*previousIndices)[i];
        } else if (!IsOpaque(pixel)) {
            indices[i] = transparent;
        } else {
            TRGB color{pixel[0], pixel[1], pixel[2]};
            indices[i] = lookup.NearestIndex(color);
        }
    }
    return indices;
}

}  // namespace

TIndexedAnimation IndexAnimation(const TAvatarAnimation& animation, const TPaletteChoice& choice) {
    return TAnimationIndexer(animation).Index(choice);
}

TAnimationIndexer::TAnimationIndexer(const TAvatarAnimation& animation)
    : m_animation(animation),
      m_transparent(animation.AnyTransparent()),
      m_distinct(DistinctColors(animation, MaxColors)) {}

TIndexedAnimation TAnimationIndexer::Index(const TPaletteChoice& choice) {
    TIndexedAnimation indexed;
    const int colors = std::clamp(choice.Colors, 2, MaxColors);
    std::unique_ptr<TColorLookup> lookup;
    if (choice.Kind == TAnimationColors::WebCube) {
        indexed.Colors = MakeWebCubePalette();
        lookup = std::make_unique<TNetscapeColorLookup>();
    } else {
        const int budget = m_transparent ? colors - 1 : colors;
        if (m_distinct && static_cast<int>(m_distinct->size()) <= budget) {
            indexed.Colors = PaletteOf(*m_distinct);
        } else {
            if (!m_samples) {
                m_samples = OctreeSamples(m_animation);
            }
            indexed.Colors = OctreePalette(*m_samples, budget);
        }
        // The lookup remembers answers for a few frames' worth of colours: clearing room for
        // more costs more than a short animation's whole coding, and frames repeat colours.
        lookup = std::make_unique<TSlowColorLookup>(
            indexed.Colors,
            std::int64_t{m_animation.Width} * m_animation.Height * RememberedFrames);
    }
    if (m_transparent) {
        indexed.Transparent = static_cast<std::uint8_t>(indexed.Colors.Count());
    }
    const TRgbaPixels* previous = nullptr;
    for (const TAvatarFrame& frame : m_animation.Frames) {
        indexed.Frames.push_back(FrameIndices(frame.Picture, previous,
                                              previous ? &indexed.Frames.back() : nullptr, *lookup,
                                              indexed.Transparent.value_or(0)));
        previous = &frame.Picture;
    }
    return indexed;
}

}  // namespace pixmoor
