/*
 * Resamples a 32-bit picture with alpha using a resampler that handles 24-bit pictures. The
 * picture is split into a plane of premultiplied colours and a plane holding the alpha in each
 * channel. Each plane is resampled into a bitmap of the target's size, and the two results are
 * joined back into the 32-bit target, dividing the alpha out again. Only the colour pass reports
 * progress. WhitenClearPixels separately turns fully clear pixels white.
 */
#include "app/core/AlphaResampling.h"

#include <algorithm>

namespace pixmoor {

namespace {

constexpr int RgbaBytes = 4;
constexpr int RgbBytes = 3;
constexpr int AlphaByte = 3;
constexpr std::uint32_t Opaque = 255;
constexpr std::uint8_t White = 255;

std::uint8_t Premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    // Rounds to the nearest value: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    return static_cast<std::uint8_t>((channel * alpha + Opaque / 2) / Opaque);
}

std::uint8_t Unpremultiplied(std::uint8_t channel, std::uint8_t alpha) {
    // The inverse, with rounding, capped at 255 in case resampling leaves a colour above its
    // alpha: 100 at alpha 128 gives (25500 + 64) / 128 = 199. Alpha 0 would divide by zero, which
    // Join avoids.
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(Opaque, (channel * Opaque + alpha / 2u) / alpha));
}

// A 24-bit bitmap of the picture's size, white as a new one is, for a resampler to fill.
TBitmap SizedLike(const TBitmap& target) {
    TBitmap sized;
    sized.SetWidth(target.Width());
    sized.SetHeight(target.Height());
    return sized;
}

// The picture split in two 24-bit pictures that the resampler takes as they are: the
// premultiplied colours, and the alpha in all three channels.
struct TPlanes {
    TBitmap Colours;
    TBitmap Alpha;
};

TPlanes Split(const TBitmap& picture) {
    TPlanes planes;
    for (TBitmap* plane : {&planes.Colours, &planes.Alpha}) {
        plane->SetPixelFormat(TPixelFormat::pf24bit);
        // Every byte of both planes is written by the loop below.
        plane->SetSizeForOverwrite(picture.Width(), picture.Height());
    }
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* source = picture.ScanLine(y);
        std::uint8_t* colours = planes.Colours.ScanLine(y);
        std::uint8_t* alpha = planes.Alpha.ScanLine(y);
        for (int x = 0; x < picture.Width();
             ++x, source += RgbaBytes, colours += RgbBytes, alpha += RgbBytes) {
            for (int channel = 0; channel < RgbBytes; ++channel) {
                // Premultiplying scales each colour by its alpha, so the colours of clear pixels
                // carry no weight when the resampler averages them with their neighbours.
                colours[channel] = Premultiplied(source[channel], source[AlphaByte]);
                alpha[channel] = source[AlphaByte];
            }
        }
    }
    return planes;
}

void Join(const TPlanes& planes, TBitmap& picture) {
    picture.SetPixelFormat(TPixelFormat::pf32bit);
    picture.SetSizeForOverwrite(planes.Colours.Width(), planes.Colours.Height());
    picture.SetAlphaFormat(TAlphaFormat::afDefined);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* colours = planes.Colours.ScanLine(y);
        const std::uint8_t* alpha = planes.Alpha.ScanLine(y);
        std::uint8_t* target = picture.ScanLine(y);
        for (int x = 0; x < picture.Width();
             ++x, colours += RgbBytes, alpha += RgbBytes, target += RgbaBytes) {
            // The alpha is read from the first channel of the resampled alpha plane.
            const std::uint8_t a = alpha[0];
            for (int channel = 0; channel < RgbBytes; ++channel) {
                // A fully clear pixel has no colour left to recover, so it is set to white.
                target[channel] = a == 0 ? White : Unpremultiplied(colours[channel], a);
            }
            target[AlphaByte] = a;
        }
    }
    picture.Modify();
}

}  // namespace

void ResampleKeepingAlpha(const TBitmap& Source, TBitmap& Target, TResampleProgress& progress,
                          TResampler resample) {
    TPlanes source = Split(Source);
    // Both target planes take the target's width and height, which sets the output size for the
    // resampler.
    TPlanes target{SizedLike(Target), SizedLike(Target)};
    resample(source.Colours, target.Colours, progress);
    TSilentProgress silent;
    // The alpha pass reports to a silent progress, so the caller's progress runs through once
    // instead of twice.
    resample(source.Alpha, target.Alpha, silent);
    Join(target, Target);
}

void WhitenClearPixels(TBitmap& picture) {
    // Only a picture whose alpha is defined is changed; the alpha byte is meaningless in the other
    // cases.
    if (picture.AlphaFormat() != TAlphaFormat::afDefined) {
        return;
    }
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* pixel = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, pixel += RgbaBytes) {
            if (pixel[AlphaByte] == 0) {
                std::fill(pixel, pixel + RgbBytes, White);
            }
        }
    }
    picture.Modify();
}

}  // namespace pixmoor
