/*
 * Checks the error-diffusion engines in three ways. A scripted grey lookup fixes the error each
 * pixel leaves, so accumulated sums, rounding toward zero and the clamp to 0..255 can be traced by
 * hand. A reference diffusion with a full error plane per channel must give the same indices as
 * MakeIndexedBitmap for six kernels, two palettes and several sizes. Pictures made only of palette
 * colours must come out as with nearest mapping. Walk drives an engine by asking ScanColumn for
 * each column, calling MapPixel on it, and calling NextRow after each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ColourTestSupport.h"
#include "gif/colour/ColorReduction.h"
#include "gif/colour/ErrorArrayDitherer.h"
#include "gif/colour/FloydSteinbergDitherer.h"
#include "gif/colour/Palettes.h"

namespace pixmoor {
namespace {

// A grey-only lookup that answers each call with the wanted grey minus the next scripted
// error, so a test knows every error the engine spreads, and that remembers the greys it
// was asked for.
class TScriptedLookup : public TColorLookup {
public:
    explicit TScriptedLookup(std::vector<int> errors)
        : TColorLookup(256), m_errors(std::move(errors)) {}

    // Only Red is recorded and used. The cast wraps rather than clamps: Red 3 with scripted error
    // 5 gives 254. Once the script is used up the error is 0, so the wanted grey comes back as its
    // own index.
    std::uint8_t NearestIndex(TRGB& color) override {
        Asked.push_back(color.Red);
        const int error = m_next < m_errors.size() ? m_errors[m_next++] : 0;
        const auto chosen = static_cast<std::uint8_t>(color.Red - error);
        // The chosen grey is written back into color, and the expected sums in the cases below
        // treat Red minus chosen, the scripted value, as the error spread.
        color = {chosen, chosen, chosen};
        return chosen;
    }

    // Every grey asked for, in call order, as the engine presents it after adding its accumulated
    // error and clamping.
    std::vector<int> Asked;

private:
    std::vector<int> m_errors;
    std::size_t m_next = 0;
};

// Runs the engine over rows of greys the way the reduction does.
void Walk(TDitherEngine& engine, const std::vector<std::vector<std::uint8_t>>& rows) {
    for (const auto& row : rows) {
        const int width = static_cast<int>(row.size());
        // The loop ends only when ScanColumn gives a column outside 0..width-1. The engine must
        // therefore report a new column after each pixel and an out-of-range one once the row is
        // done.
        for (int x = engine.ScanColumn(); x >= 0 && x < width; x = engine.ScanColumn()) {
            TRGB color{row[x], row[x], row[x]};
            engine.MapPixel(color);
        }
        engine.NextRow();
    }
}

enum class TEngine { FloydSteinberg, Stucki, Sierra };

// Any value other than FloydSteinberg or Stucki, Sierra included, falls through to the Sierra
// kernel.
std::unique_ptr<TDitherEngine> MakeEngine(TEngine engine, int width, TColorLookup& lookup) {
    switch (engine) {
        case TEngine::FloydSteinberg:
            return std::make_unique<TFloydSteinbergDitherer>(width, lookup);
        case TEngine::Stucki:
            return std::make_unique<TErrorArrayDitherer>(width, lookup, StuckiKernel);
        case TEngine::Sierra:
            break;
    }
    return std::make_unique<TErrorArrayDitherer>(width, lookup, SierraKernel);
}

// Each case runs its Rows through Walk and feeds Errors to the lookup in call order. Asked lists
// the greys the lookup must see first; later asks go unchecked.
struct TRoundingCase {
    const char* Name;
    TEngine Engine;
    std::vector<std::vector<std::uint8_t>> Rows;
    std::vector<int> Errors;
    std::vector<int> Asked;
};

TEST(Dither, AccumulatedErrorsRoundTowardZeroAndClamp) {
    // Sierra puts 5/32 of an error on the next pixel, so the second pixel's error lands 5 times on
    // the third. An error of -4 gives (-20 + 16) div 32 = 0, and -10 gives (-50 + 16) div 32 = -1,
    // both truncated toward zero.
    const std::vector<TRoundingCase> cases = {
        // Third pixel: 252 + (4 x 2 + 8 x 24 + 21) div 42 = 257, clamped. Row 1 starts on
        // the right with 2 x 2 + 4 x 24 + 8 x 5 = 140: the error 5 counts from 255, not 257.
        {"Stucki clamps",
         TEngine::Stucki,
         {{100, 100, 252}, {100, 100, 100}},
         {2, 24, 5},
         {100, 100, 255, 103}},
        {"Sierra -20 gives 0", TEngine::Sierra, {{100, 100, 100}}, {0, -4}, {100, 100, 100}},
        {"Sierra -50 gives -1", TEngine::Sierra, {{100, 100, 100}}, {0, -10}, {100, 100, 99}},
        // 7 x -9 = -63: (-63 + 8) div 16 is -3 toward zero, not -4.
        {"Floyd-Steinberg -63", TEngine::FloydSteinberg, {{100, 100}}, {-9}, {100, 97}},
        // Row 1 right to left: column 1 gets 1 x 16 + 5 x 0, column 0 then 7 x 0 +
        // 5 x 16 + 3 x 0 = 80: 100 + 88 div 16 = 105.
        {"Floyd-Steinberg below",
         TEngine::FloydSteinberg,
         {{100, 100}, {100, 100}},
         {16},
         {100, 107, 101, 105}},
    };
    for (const TRoundingCase& item : cases) {
        TScriptedLookup lookup(item.Errors);
        const auto engine =
            MakeEngine(item.Engine, static_cast<int>(item.Rows.front().size()), lookup);
        Walk(*engine, item.Rows);
        // ASSERT_GE keeps the prefix below inside Asked. Only the first item.Asked.size() greys
        // are compared, so in the Stucki case the last two pixels of row 1 are asked for but not
        // checked.
        ASSERT_GE(lookup.Asked.size(), item.Asked.size()) << item.Name;
        EXPECT_EQ(std::vector<int>(lookup.Asked.begin(),
                                   lookup.Asked.begin() + static_cast<long>(item.Asked.size())),
                  item.Asked)
            << item.Name;
    }
}

TEST(Dither, RowsAlternateDirectionStartingLeftToRight) {
    TScriptedLookup lookup({});
    // A bare engine with no pixel mapped. NextRow alone sets both the start column, 0 or width-1,
    // and the step.
    TDitherEngine engine(4, lookup);
    EXPECT_EQ(engine.ScanColumn(), 0);
    EXPECT_EQ(engine.ScanStep(), 1);
    engine.NextRow();
    EXPECT_EQ(engine.ScanColumn(), 3);
    EXPECT_EQ(engine.ScanStep(), -1);
    engine.NextRow();
    EXPECT_EQ(engine.ScanColumn(), 0);
    EXPECT_EQ(engine.ScanStep(), 1);
}

// The textbook form of error diffusion, written independently of the engines: a full
// error plane per channel, every kernel weight added where it lands on the picture,
// serpentine rows, one rounding per pixel.
struct TReferenceKernel {
    TDitherKind Kind;
    int Divisor;
    std::vector<TKernelWeight> Weights;  // row, offset in the scan direction, weight
};

// Each divisor equals the sum of its weights, for example 7 + 3 + 5 + 1 = 16. An error is
// therefore spread in full whenever every position lands on the picture.
const std::vector<TReferenceKernel>& ReferenceKernels() {
    static const std::vector<TReferenceKernel> kernels = {
        {TDitherKind::dkFloydSteinberg, 16, {{0, 1, 7}, {1, -1, 3}, {1, 0, 5}, {1, 1, 1}}},
        {TDitherKind::dkStucki,
         42,
         {{0, 1, 8},
          {0, 2, 4},
          {1, -2, 2},
          {1, -1, 4},
          {1, 0, 8},
          {1, 1, 4},
          {1, 2, 2},
          {2, -2, 1},
          {2, -1, 2},
          {2, 0, 4},
          {2, 1, 2},
          {2, 2, 1}}},
        {TDitherKind::dkSierra,
         32,
         {{0, 1, 5},
          {0, 2, 3},
          {1, -2, 2},
          {1, -1, 4},
          {1, 0, 5},
          {1, 1, 4},
          {1, 2, 2},
          {2, -1, 2},
          {2, 0, 3},
          {2, 1, 2}}},
        {TDitherKind::dkJarvisJudiceNinke,
         48,
         {{0, 1, 7},
          {0, 2, 5},
          {1, -2, 3},
          {1, -1, 5},
          {1, 0, 7},
          {1, 1, 5},
          {1, 2, 3},
          {2, -2, 1},
          {2, -1, 3},
          {2, 0, 5},
          {2, 1, 3},
          {2, 2, 1}}},
        {TDitherKind::dkStevensonArce,
         200,
         {{0, 2, 32},
          {1, -3, 12},
          {1, -1, 26},
          {1, 1, 30},
          {1, 3, 16},
          {2, -2, 12},
          {2, 0, 26},
          {2, 2, 12},
          {3, -3, 5},
          {3, -1, 12},
          {3, 1, 12},
          {3, 3, 5}}},
        {TDitherKind::dkBurkes,
         32,
         {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}}},
    };
    return kernels;
}

std::vector<std::uint8_t> ReferenceIndices(const TBitmap& source, const TPalette& palette,
                                           const TReferenceKernel& kernel) {
    const int width = source.Width();
    const int height = source.Height();
    // Errors are indexed (channel * height + y) * width + x. In a 3x2 picture, green at (1, 1) is
    // (1 * 2 + 1) * 3 + 1 = 10.
    std::vector<int> errors(3 * static_cast<std::size_t>(width * height), 0);
    const auto error = [&](int channel, int x, int y) -> int& {
        return errors[static_cast<std::size_t>((channel * height + y) * width + x)];
    };
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const int step = y % 2 == 0 ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            const int x = step > 0 ? i : width - 1 - i;
            const TColor pixel = source.Pixel(x, y);
            const int channels[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
            int wanted[3];
            for (int c = 0; c < 3; ++c) {
                // Adding half the divisor and then dividing truncates toward zero: -40 with
                // divisor 32 gives (-40 + 16) / 32 = 0. The clamped value is both looked up and
                // used for the error.
                wanted[c] = std::clamp(
                    channels[c] + (error(c, x, y) + kernel.Divisor / 2) / kernel.Divisor, 0, 255);
            }
            const std::uint8_t index = palette.NearestIndex(RGB(wanted[0], wanted[1], wanted[2]));
            indices[static_cast<std::size_t>(y * width + x)] = index;
            const int chosen[3] = {palette[index].peRed, palette[index].peGreen,
                                   palette[index].peBlue};
            for (const TKernelWeight& weight : kernel.Weights) {
                // Offsets are mirrored on right-to-left rows by multiplying with step. Weights
                // that land left, right or below the picture are dropped, not passed on elsewhere.
                const int tx = x + weight.Offset * step;
                const int ty = y + weight.Row;
                if (tx < 0 || tx >= width || ty >= height) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    // Weights are added unscaled; the division by the divisor happens once, when
                    // the target pixel is read.
                    error(c, tx, ty) += weight.Weight * (wanted[c] - chosen[c]);
                }
            }
        }
    }
    return indices;
}

TEST(Dither, EveryEngineMatchesTheTextbookDiffusion) {
    struct TSize {
        int Width;
        int Height;
    };
    // One and two pixels wide: every sideways kernel position falls beside the picture.
    const TSize sizes[] = {{1, 7}, {2, 6}, {3, 4}, {17, 9}, {40, 1}};
    for (const TPalette& palette : {MakeSystemGrayPalette(), MakeHalftonePalette()}) {
        for (const TReferenceKernel& kernel : ReferenceKernels()) {
            for (const TSize size : sizes) {
                TBitmap source = test::RandomBitmap24(size.Width, size.Height,
                                                      static_cast<std::uint32_t>(size.Width));
                const std::vector<std::uint8_t> expected =
                    ReferenceIndices(source, palette, kernel);
                const auto result = MakeIndexedBitmap(source, TReductionKind::rkGivenPalette,
                                                      kernel.Kind, 8, palette);
                EXPECT_EQ(test::Indices(*result), expected)
                    << "dither " << int(kernel.Kind) << " size " << size.Width << "x" << size.Height
                    << " palette " << palette.Count();
            }
        }
    }
}

TEST(Dither, PicturesInThePaletteComeOutAsWithNearest) {
    struct TPaletteCase {
        TReductionKind Kind;
        TPalette Palette;
    };
    const TPaletteCase cases[] = {{TReductionKind::rkWebCube, MakeWebCubePalette()},
                                  {TReductionKind::rkSystem20, StockDefaultPalette()},
                                  {TReductionKind::rkBlackWhite, MakeBlackWhitePalette()}};
    for (const TPaletteCase& item : cases) {
        std::vector<TColor> colors;
        // The 143 pixels step through the palette 7 entries at a time, modulo its size, so every
        // pixel is exactly a palette colour.
        for (int i = 0; i < 13 * 11; ++i) {
            colors.push_back(
                item.Palette.Color(static_cast<std::size_t>(i * 7) % item.Palette.Count()));
        }
        TBitmap source = test::MakeBitmap24(13, 11, colors);
        const auto nearest = MakeIndexedBitmap(source, item.Kind, TDitherKind::dkNearest, 8);
        // The loop counter is cast to each TDitherKind value from 1 to 6. With an exact palette
        // match at every pixel there is no error to spread, so the indices must equal the nearest
        // ones.
        for (int dither = 1; dither <= 6; ++dither) {
            const auto dithered =
                MakeIndexedBitmap(source, item.Kind, static_cast<TDitherKind>(dither), 8);
            EXPECT_EQ(test::Indices(*dithered), test::Indices(*nearest))
                << "kind " << int(item.Kind) << " dither " << dither;
        }
    }
}

}  // namespace
}  // namespace pixmoor
