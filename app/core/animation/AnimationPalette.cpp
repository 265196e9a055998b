#include "app/core/animation/AnimationPalette.h"

#include <algorithm>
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
constexpr int SampleRowWidth = 1024;

bool IsOpaque(const std::uint8_t* pixel) {
    return pixel[3] != 0;
}

TColor ColorOf(const std::uint8_t* pixel) {
    return RGB(pixel[0], pixel[1], pixel[2]);
}

// Calls visit with every opaque pixel of every frame, frame after frame, until it
// answers false.
template <class Visit>
void ForEachOpaquePixel(const TAvatarAnimation& animation, Visit visit) {
    for (const TAvatarFrame& frame : animation.Frames) {
        const std::vector<std::uint8_t>& bytes = frame.Picture.Bytes;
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
    const std::vector<std::uint8_t>* previous = nullptr;
    for (const TAvatarFrame& frame : animation.Frames) {
        const std::vector<std::uint8_t>& bytes = frame.Picture.Bytes;
        for (std::size_t i = 0; i < bytes.size(); i += RgbaBytes) {
            const bool repeated =
                (i > 0 && std::equal(&bytes[i], &bytes[i] + RgbaBytes, &bytes[i - RgbaBytes])) ||
                (previous != nullptr &&
                 std::equal(&bytes[i], &bytes[i] + RgbaBytes, &(*previous)[i]));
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
// 24-bit bitmap for the octree to read.
TBitmap OctreeSamples(const TAvatarAnimation& animation) {
    std::int64_t opaque = 0;
    ForEachOpaquePixel(animation, [&opaque](const std::uint8_t*) { return ++opaque > 0; });
    const std::int64_t stride =
        std::max<std::int64_t>(1, (opaque + MaxOctreeSamples - 1) / MaxOctreeSamples);
    const std::int64_t samples = std::max<std::int64_t>(1, opaque / stride);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(SampleRowWidth,
                   static_cast<int>((samples + SampleRowWidth - 1) / SampleRowWidth));
    std::int64_t seen = 0;
    std::int64_t taken = 0;
    // Padding beyond the last sample repeats the first one, which moves no average much.
    std::uint8_t first[3] = {};
    ForEachOpaquePixel(animation, [&](const std::uint8_t* pixel) {
        if (seen++ % stride != 0) {
            return true;
        }
        std::uint8_t* bgr = bitmap.ScanLine(static_cast<int>(taken / SampleRowWidth)) +
                            (taken % SampleRowWidth) * 3;
        bgr[0] = pixel[2];
        bgr[1] = pixel[1];
        bgr[2] = pixel[0];
        if (taken++ == 0) {
            std::copy_n(bgr, 3, first);
        }
        return taken < samples;
    });
    for (std::int64_t padding = taken; padding < std::int64_t{bitmap.Width()} * bitmap.Height();
         ++padding) {
        std::copy_n(first, 3,
                    bitmap.ScanLine(static_cast<int>(padding / SampleRowWidth)) +
                        (padding % SampleRowWidth) * 3);
    }
    return bitmap;
}

TPalette OctreePalette(const TAvatarAnimation& animation, int budget) {
    const TBitmap samples = OctreeSamples(animation);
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
        if (previous != nullptr &&
            std::equal(pixel, pixel + RgbaBytes, &previous->Bytes[i * RgbaBytes])) {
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
    TIndexedAnimation indexed;
    const bool transparent = animation.AnyTransparent();
    const int colors = std::clamp(choice.Colors, 2, MaxColors);
    std::unique_ptr<TColorLookup> lookup;
    if (choice.Kind == TAnimationColors::WebCube) {
        indexed.Colors = MakeWebCubePalette();
        lookup = std::make_unique<TNetscapeColorLookup>();
    } else {
        const int budget = transparent ? colors - 1 : colors;
        const std::optional<std::vector<TColor>> exact = DistinctColors(animation, budget);
        indexed.Colors = exact ? PaletteOf(*exact) : OctreePalette(animation, budget);
        // The lookup remembers as many answers as the animation has pixels, up to its own
        // most: clearing room for more costs more than a short animation's whole coding.
        lookup = std::make_unique<TSlowColorLookup>(
            indexed.Colors, std::int64_t{animation.Width} * animation.Height *
                                static_cast<std::int64_t>(animation.Frames.size()));
    }
    if (transparent) {
        indexed.Transparent = static_cast<std::uint8_t>(indexed.Colors.Count());
    }
    const TRgbaPixels* previous = nullptr;
    for (const TAvatarFrame& frame : animation.Frames) {
        indexed.Frames.push_back(FrameIndices(frame.Picture, previous,
                                              previous ? &indexed.Frames.back() : nullptr, *lookup,
                                              indexed.Transparent.value_or(0)));
        previous = &frame.Picture;
    }
    return indexed;
}

}  // namespace pixmoor
