#include "app/core/PngAvatar.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "app/core/AvatarPixels.h"
#include "app/core/FittedPalette.h"
#include "app/core/GifAlpha.h"
#include "app/core/SizeTrial.h"
#include "formats/PNGImage.h"
#include "gif/colour/ColorReduction.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

constexpr std::size_t MaxPaletteEntries = 256;
constexpr int RgbaBytes = 4;
constexpr std::uint8_t Opaque = 255;

struct TSpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using TSpngEncoder = std::unique_ptr<spng_ctx, TSpngFree>;

struct TMallocFree {
    void operator()(void* bytes) const { std::free(bytes); }
};

void Check(int result) {
    if (result != SPNG_OK) {
        throw EInvalidGraphic(std::string("Cannot encode the PNG avatar: ") +
                              spng_strerror(result));
    }
}

std::uint32_t PixelKey(const std::uint8_t* rgba) {
    return static_cast<std::uint32_t>(rgba[0]) | static_cast<std::uint32_t>(rgba[1]) << 8 |
           static_cast<std::uint32_t>(rgba[2]) << 16 | static_cast<std::uint32_t>(rgba[3]) << 24;
}

// The picture as palette indices with the palette in the order its colours first appear,
// or nothing when it has more colours than a palette holds.
struct TPalettePicture {
    std::vector<std::uint32_t> Colours;
    std::vector<std::uint8_t> Indices;
};

bool ToPalette(const TRgbaPixels& pixels, TPalettePicture& picture) {
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    picture.Indices.reserve(pixels.Bytes.size() / RgbaBytes);
    for (std::size_t at = 0; at < pixels.Bytes.size(); at += RgbaBytes) {
        const std::uint32_t key = PixelKey(&pixels.Bytes[at]);
        auto [entry, added] = indexOf.try_emplace(key, 0);
        if (added) {
            if (picture.Colours.size() == MaxPaletteEntries) {
                return false;
            }
            entry->second = static_cast<std::uint8_t>(picture.Colours.size());
            picture.Colours.push_back(key);
        }
        picture.Indices.push_back(entry->second);
    }
    return true;
}

bool AnyClear(const TRgbaPixels& pixels) {
    for (std::size_t at = RgbaBytes - 1; at < pixels.Bytes.size(); at += RgbaBytes) {
        if (pixels.Bytes[at] != Opaque) {
            return true;
        }
    }
    return false;
}

void SetPalette(spng_ctx* context, const std::vector<std::uint32_t>& colours) {
    spng_plte palette{};
    spng_trns clear{};
    palette.n_entries = static_cast<std::uint32_t>(colours.size());
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const std::uint32_t colour = colours[index];
        palette.entries[index] = {static_cast<std::uint8_t>(colour),
                                  static_cast<std::uint8_t>(colour >> 8),
                                  static_cast<std::uint8_t>(colour >> 16), 0};
        clear.type3_alpha[index] = static_cast<std::uint8_t>(colour >> 24);
        if (clear.type3_alpha[index] != Opaque) {
            clear.n_type3_entries = static_cast<std::uint32_t>(index + 1);
        }
    }
    Check(spng_set_plte(context, &palette));
    if (clear.n_type3_entries > 0) {
        Check(spng_set_trns(context, &clear));
    }
}

// The colour channels alone, for a picture without any clear pixel.
std::vector<std::uint8_t> RgbBytes(const TRgbaPixels& pixels) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.Bytes.size() / RgbaBytes * 3);
    for (std::size_t at = 0; at < pixels.Bytes.size(); at += RgbaBytes) {
        rgb.insert(rgb.end(), &pixels.Bytes[at], &pixels.Bytes[at] + 3);
    }
    return rgb;
}

std::vector<std::uint8_t> EncodePng(const TRgbaPixels& pixels) {
    const TSpngEncoder context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        throw EOutOfMemory();
    }
    Check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(pixels.Width);
    header.height = static_cast<std::uint32_t>(pixels.Height);
    header.bit_depth = 8;
    TPalettePicture palette;
    std::vector<std::uint8_t> image;
    if (ToPalette(pixels, palette)) {
        header.color_type = SPNG_COLOR_TYPE_INDEXED;
        image = std::move(palette.Indices);
    } else if (AnyClear(pixels)) {
        header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        image.assign(pixels.Bytes.begin(), pixels.Bytes.end());
    } else {
        header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
        image = RgbBytes(pixels);
    }
    Check(spng_set_ihdr(context.get(), &header));
    if (header.color_type == SPNG_COLOR_TYPE_INDEXED) {
        SetPalette(context.get(), palette.Colours);
    }
    Check(spng_encode_image(context.get(), image.data(), image.size(), SPNG_FMT_PNG,
                            SPNG_ENCODE_FINALIZE));
    std::size_t length = 0;
    int error = SPNG_OK;
    const std::unique_ptr<void, TMallocFree> file(
        spng_get_png_buffer(context.get(), &length, &error));
    Check(error);
    const auto* bytes = static_cast<const std::uint8_t*>(file.get());
    return {bytes, bytes + length};
}

// A palette holds each colour at each alpha it has, so with fewer colours the alpha comes
// down to fewer levels too: no more levels than colours, as the smaller file is what fewer
// colours are for, and no more than leave room in the palette for every pair. A byte
// limit then reaches a palette file for an avatar with alpha as it does for an opaque one.
// Two levels at the least, clear below one half and opaque from there, as in a GIF.
int AlphaLevels(int colors) {
    return std::max(2, std::min(colors, static_cast<int>(MaxPaletteEntries) / colors));
}

std::uint8_t LevelledAlpha(std::uint8_t alpha, int levels) {
    const int steps = levels - 1;
    const int level = (alpha * steps + Opaque / 2) / Opaque;
    return static_cast<std::uint8_t>((level * Opaque + steps / 2) / steps);
}

// The colours brought down to a fitted palette of that many, and the alpha to the levels
// that leave room for them; a pixel left clear keeps no colour, so all clear pixels share
// one entry.
void ReduceColours(TRgbaPixels& pixels, const TBitmap& avatar, int colors) {
    const TBitmap colours = GifColours(avatar);
    TBitmap reduced(*MakeIndexedBitmap(colours, TReductionKind::rkGivenPalette,
                                       TDitherKind::dkNearest, FullOctreeDepth,
                                       FittedPalette(avatar, colors)));
    reduced.SetPixelFormat(TPixelFormat::pf24bit);
    const int levels = AlphaLevels(colors);
    for (int y = 0; y < pixels.Height; ++y) {
        const std::uint8_t* source = reduced.ScanLine(y);
        std::uint8_t* target = pixels.Row(y);
        for (int x = 0; x < pixels.Width; ++x, source += 3, target += RgbaBytes) {
            target[3] = LevelledAlpha(target[3], levels);
            const bool clear = target[3] == 0;
            target[0] = clear ? 0 : source[2];
            target[1] = clear ? 0 : source[1];
            target[2] = clear ? 0 : source[0];
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodePngAvatar(const TBitmap& avatar, const TAvatarEncoding& encoding) {
    TRgbaPixels pixels = AvatarRgba(avatar);
    if (encoding.Colors > 0) {
        ReduceColours(pixels, avatar, encoding.Colors);
    }
    return EncodePng(pixels);
}

std::optional<TFittedAvatar> FitPngToBytes(TSizeTrial& trial, const TAvatarEncoding& asked) {
    if (std::optional<TFittedAvatar> lossless = trial.Try(asked)) {
        return lossless;
    }
    return FitColorsToBytes(trial, asked);
}

TBitmap PngAvatarAsSaved(const TBitmap&, const std::vector<std::uint8_t>& bytes) {
    return DecodedAsSaved(TPNGImage::Class, bytes);
}

}  // namespace pixmoor
