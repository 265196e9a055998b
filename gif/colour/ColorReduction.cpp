/*
 * Turns a bitmap into an indexed 8-bit one in four stages: pick a palette for the reduction kind,
 * build a lookup that maps colours to palette indices, build a dither engine over that lookup,
 * then walk the source rows through the engine into a TDIBWriter. A stage that yields nothing ends
 * the work early and returns the freshly made bitmap untouched. The reader, lookup and engine live
 * for one call only, and the engine holds a reference to the lookup, so the order of the locals
 * matters.
 */
#include "gif/colour/ColorReduction.h"

#include <optional>

#include "gif/colour/ColourTexts.h"
#include "gif/colour/DIBReader.h"
#include "gif/colour/DIBWriter.h"
#include "gif/colour/ErrorArrayDitherer.h"
#include "gif/colour/FloydSteinbergDitherer.h"
#include "gif/colour/GrayScaleLookup.h"
#include "gif/colour/MonochromeLookup.h"
#include "gif/colour/NetscapeColorLookup.h"
#include "gif/colour/OctreePalette.h"
#include "gif/colour/Palettes.h"
#include "gif/colour/SlowColorLookup.h"
#include "gif/model/GIFException.h"
#include "platform/Format.h"

namespace pixmoor {

namespace {

constexpr int MaxReductionDepth = 8;

// Only rkOctree reads depth, so the range is checked only on this path; the palette budget is 1 <<
// depth, e.g. 16 colours for depth 4.
TPalette OctreePalette(TDIBReader& reader, int depth) {
    if (depth < 1 || depth > MaxReductionDepth) {
        throw GIFException(Format(giftexts::InvalidReductionDepth, depth));
    }
    return BuildOctreePalette(reader, 1 << depth, 8, false);
}

// Nothing for a kind out of range.
std::optional<TPalette> ReductionPalette(TReductionKind kind, TDIBReader& reader, int depth,
                                         const TPalette& givenPalette) {
    // The switch has no default, so a stored byte outside the enum skips every case and gets
    // nullopt, just as rkNone does.
    switch (kind) {
        case TReductionKind::rkSystem20:
            return StockDefaultPalette();
        case TReductionKind::rkHalftone256:
            return MakeHalftonePalette();
        case TReductionKind::rkSystemGray:
            return MakeSystemGrayPalette();
        case TReductionKind::rkBlackWhite:
            return MakeBlackWhitePalette();
        case TReductionKind::rkGrayRamp:
            return MakeGrayRampPalette();
        case TReductionKind::rkWebCube:
            return MakeWebCubePalette();
        case TReductionKind::rkOctree:
            return OctreePalette(reader, depth);
        case TReductionKind::rkOctreeSystem:
            return BuildOctreePalette(reader, 256, 8, true);
        case TReductionKind::rkGivenPalette:
            return givenPalette;
        case TReductionKind::rkNone:
            break;
    }
    return std::nullopt;
}

// Black-and-white, grey ramp and web cube get lookups of their own that take no palette; every
// other kind, rkHalftone256 and rkGivenPalette included, searches the palette through
// TSlowColorLookup, which is also given the pixel count.
std::unique_ptr<TColorLookup> MakeColorLookup(TReductionKind kind, const TPalette& palette,
                                              std::int64_t pixels) {
    switch (kind) {
        case TReductionKind::rkBlackWhite:
            return std::make_unique<TMonochromeLookup>();
        case TReductionKind::rkGrayRamp:
            return std::make_unique<TGrayScaleLookup>();
        case TReductionKind::rkWebCube:
            return std::make_unique<TNetscapeColorLookup>();
        default:
            return std::make_unique<TSlowColorLookup>(palette, pixels);
    }
}

// Nothing for a dither kind out of range.
std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherKind dither, int width,
                                                TColorLookup& lookup) {
    // Again no default: an out-of-range dither reaches the nullptr, which MakeIndexedBitmap turns
    // into an empty result.
    switch (dither) {
        case TDitherKind::dkNearest:
            return std::make_unique<TDitherEngine>(width, lookup);
        case TDitherKind::dkFloydSteinberg:
            return std::make_unique<TFloydSteinbergDitherer>(width, lookup);
        case TDitherKind::dkStucki:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, StuckiKernel);
        case TDitherKind::dkSierra:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, SierraKernel);
        case TDitherKind::dkJarvisJudiceNinke:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, JarvisJudiceNinkeKernel);
        case TDitherKind::dkStevensonArce:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, StevensonArceKernel);
        case TDitherKind::dkBurkes:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, BurkesKernel);
    }
    return nullptr;
}

// Each row in the engine's own direction, so that errors travel the way it expects.
void MapRows(TDIBReader& reader, TDIBWriter& writer, TDitherEngine& engine) {
    const int width = writer.Width();
    for (int y = 0; y < writer.Height(); ++y) {
        const std::uint8_t* source = reader.BitmapRow(y);
        std::uint8_t* target = writer.BitmapRow(y);
        // The engine sets the order: MapPixel moves ScanColumn on and NextRow reverses it, so the
        // loop runs until the column leaves 0..width-1. For width 3, row 0 visits 0, 1, 2 and
        // stops at 3; row 1 visits 2, 1, 0 and stops at -1.
        for (int x = engine.ScanColumn(); x >= 0 && x < width; x = engine.ScanColumn()) {
            const std::uint8_t* pixel = source + 3 * x;
            // Reader rows are blue, green, red, so the bytes are reordered into TRGB; the chosen
            // colour the engine writes back into this local copy is not used here.
            TRGB color{pixel[2], pixel[1], pixel[0]};
            target[x] = engine.MapPixel(color);
        }
        engine.NextRow();
    }
}

}  // namespace

std::unique_ptr<TBitmap> MakeIndexedBitmap(const TBitmap& source, TReductionKind kind,
                                           TDitherKind dither, int depth,
                                           const TPalette& givenPalette) {
    auto result = std::make_unique<TBitmap>();
    // rkNone skips every palette stage and returns a copy of the source forced to 24 bits.
    if (kind == TReductionKind::rkNone) {
        result->Assign(source);
        result->SetPixelFormat(TPixelFormat::pf24bit);
        return result;
    }
    TDIBReader reader(source, TPixelFormat::pf24bit);
    const std::optional<TPalette> palette = ReductionPalette(kind, reader, depth, givenPalette);
    if (!palette) {
        return result;
    }
    // Width times height in 64 bits: 50000 × 50000 = 2.5e9 would overflow a 32-bit int.
    const std::unique_ptr<TColorLookup> lookup =
        MakeColorLookup(kind, *palette, std::int64_t{source.Width()} * source.Height());
    if (lookup->ColorCount() == 0) {
        return result;
    }
    // Declared after the lookup, so it is destroyed first and its reference to the lookup never
    // outlives it.
    const std::unique_ptr<TDitherEngine> engine = MakeDitherEngine(dither, source.Width(), *lookup);
    if (!engine) {
        return result;
    }
    // Made only once every stage has succeeded, at the source's size, with the chosen palette as
    // its colour table.
    TDIBWriter writer(*result, TPixelFormat::pf8bit, source.Width(), source.Height(), *palette);
    MapRows(reader, writer, *engine);
    // Hands the finished picture to result; a writer destroyed without this would drop it.
    writer.Release();
    return result;
}

}  // namespace pixmoor
