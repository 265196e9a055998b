/*
 * Tests MakeIndexedBitmap, which reduces a bitmap to an 8-bit indexed bitmap from a reduction
 * kind, a dither kind, a depth and an optional palette. Each fixed-palette kind is checked pixel
 * by pixel against a small model of its mapping, with the palette at the start of a 256-slot
 * table. The web-cube result is also saved as BMP and decoded by Qt. Further tests cover the
 * true-colour copy, a source left untouched, octree depth limits, one-pixel pictures, and bad
 * inputs that give an empty bitmap or a GIFException.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <functional>
#include <vector>

#include "ColourTestSupport.h"
#include "gif/colour/ColorReduction.h"
#include "gif/colour/Palettes.h"
#include "gif/model/GIFException.h"
#include "platform/Stream.h"

namespace pixmoor {
namespace {

// These weights add to 256, so the sum ranges from 0 to 65280, and >> 8 turns it into a grey level
// from 0 to 255.
int Weighted(TColor color) {
    return 77 * GetRValue(color) + 150 * GetGValue(color) + 29 * GetBValue(color);
}

// Models the cube mapping by setting each channel to 51·((value + 3) / 51), so 47 becomes 0, 48
// becomes 51 and 252 becomes 255.
TColor CubeColor(TColor color) {
    const auto level = [](int value) { return static_cast<std::uint8_t>(51 * ((value + 3) / 51)); };
    return RGB(level(GetRValue(color)), level(GetGValue(color)), level(GetBValue(color)));
}

// Checks that the result is the source reduced pixel by pixel to `expected`, with the
// palette first in a 256-slot colour table.
void ExpectReduced(const TBitmap& source, const TBitmap& result, const TPalette& palette,
                   const std::function<TColor(TColor)>& expected, const char* name) {
    ASSERT_EQ(result.PixelFormat(), TPixelFormat::pf8bit) << name;
    ASSERT_EQ(result.Width(), source.Width()) << name;
    ASSERT_EQ(result.Height(), source.Height()) << name;
    const TPalette table = result.Palette();
    // The table always has 256 slots, whatever the palette's size.
    ASSERT_EQ(table.Count(), 256u) << name;
    for (std::size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(table.Color(i), i < palette.Count() ? palette.Color(i) : clBlack)
            << name << " slot " << i;
    }
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // Pixel returns colours looked up through the table, so colours are compared here, not
            // indices.
            ASSERT_EQ(result.Pixel(x, y), expected(source.Pixel(x, y)))
                << name << " at " << x << "," << y;
        }
    }
}

TEST(ColorReduction, EachFixedKindMapsToItsPalette) {
    const TPalette given{{9, 9, 9, 0}, {250, 20, 20, 0}, {20, 250, 20, 0}};
    // Builds an expectation that picks the palette's own nearest entry, holding the palette by
    // value so each case keeps its own.
    const auto nearestIn = [](const TPalette& palette) {
        return [palette](TColor color) { return palette.Color(palette.NearestIndex(color)); };
    };
    struct TCase {
        const char* Name;
        TReductionKind Kind;
        TPalette Palette;
        std::function<TColor(TColor)> Expected;
    };
    // Black and white uses a strict threshold above 127·256, and the grey ramp truncates the
    // weighted sum with >> 8.
    const TCase cases[] = {
        {"system20", TReductionKind::rkSystem20, StockDefaultPalette(),
         nearestIn(StockDefaultPalette())},
        {"halftone", TReductionKind::rkHalftone256, HalftonePalette(),
         nearestIn(HalftonePalette())},
        {"system grey", TReductionKind::rkSystemGray, MakeSystemGrayPalette(),
         nearestIn(MakeSystemGrayPalette())},
        {"black and white", TReductionKind::rkBlackWhite, MakeBlackWhitePalette(),
         [](TColor color) { return Weighted(color) > 127 * 256 ? clWhite : clBlack; }},
        {"grey ramp", TReductionKind::rkGrayRamp, MakeGrayRampPalette(),
         [](TColor color) {
             const int gray = Weighted(color) >> 8;
             return RGB(gray, gray, gray);
         }},
        {"web cube", TReductionKind::rkWebCube, MakeWebCubePalette(), CubeColor},
        {"given", TReductionKind::rkGivenPalette, given, nearestIn(given)},
    };
    for (const TCase& item : cases) {
        TBitmap source = test::RandomBitmap24(23, 17, 5);
        // Every kind gets the same 23×17 picture from seed 5, and the given palette is passed each
        // time. With dkNearest, each pixel is expected to depend only on its own source colour.
        const auto result = MakeIndexedBitmap(source, item.Kind, TDitherKind::dkNearest, 8, given);
        ExpectReduced(source, *result, item.Palette, item.Expected, item.Name);
    }
}

// Read back by Qt's own BMP decoder, the cube reduction shows the cube colour of every
// source pixel.
TEST(ColorReduction, WebCubeResultDecodesElsewhere) {
    TBitmap source = test::RandomBitmap24(31, 7, 9);
    const auto result =
        MakeIndexedBitmap(source, TReductionKind::rkWebCube, TDitherKind::dkNearest, 8);
    TMemoryStream stream;
    // The result is written in BMP form into memory, which is then handed to Qt.
    result->SaveToStream(stream);
    QImage image;
    // Qt must accept the bytes as BMP and report an 8-bit indexed image using all 256 table slots.
    ASSERT_TRUE(image.loadFromData(stream.Memory(), static_cast<int>(stream.Size()), "BMP"));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorCount(), 256);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 31; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), CubeColor(source.Pixel(x, y)));
        }
    }
}

TEST(ColorReduction, NoneGivesATrueColourCopy) {
    TBitmap source = test::RandomBitmap24(5, 4, 1);
    // The source is first made 8-bit. Although Floyd–Steinberg is asked for, rkNone must return a
    // 24-bit picture with the same pixels and leave the source's format alone.
    source.SetPixelFormat(TPixelFormat::pf8bit);
    const auto result =
        MakeIndexedBitmap(source, TReductionKind::rkNone, TDitherKind::dkFloydSteinberg, 8);
    EXPECT_EQ(result->PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf8bit);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(result->Pixel(x, y), source.Pixel(x, y));
        }
    }
}

// The source is read, never converted: of any format it keeps its format and pixels, and
// the result is the one its 24-bit copy gives.
TEST(ColorReduction, TheSourceIsLeftAsItWas) {
    for (const TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf16bit,
                                      TPixelFormat::pf8bit, TPixelFormat::pf1bit}) {
        TBitmap source = test::RandomBitmap24(6, 3, 2);
        // Converting the format can change pixel colours, so the expected result comes from a
        // 24-bit copy of the converted source, not from the original random picture.
        source.SetPixelFormat(format);
        // A snapshot to compare the source against after the reduction.
        const TBitmap before(source);
        TBitmap copy24(source);
        copy24.SetPixelFormat(TPixelFormat::pf24bit);
        const auto result =
            MakeIndexedBitmap(source, TReductionKind::rkWebCube, TDitherKind::dkNearest, 8);
        const auto fromCopy =
            MakeIndexedBitmap(copy24, TReductionKind::rkWebCube, TDitherKind::dkNearest, 8);
        EXPECT_EQ(source.PixelFormat(), format);
        EXPECT_EQ(result->PixelFormat(), TPixelFormat::pf8bit);
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                EXPECT_EQ(source.Pixel(x, y), before.Pixel(x, y));
                EXPECT_EQ(result->Pixel(x, y), fromCopy->Pixel(x, y));
            }
        }
    }
}

TEST(ColorReduction, OutOfRangeKindsAndEmptyPalettesGiveAnEmptyBitmap) {
    struct TCase {
        TReductionKind Kind;
        TDitherKind Dither;
    };
    // Kinds 10 and 255 and dither 7 lie outside the named values. rkGivenPalette is called here
    // with no palette argument, so it gets the default.
    const TCase cases[] = {
        {static_cast<TReductionKind>(10), TDitherKind::dkNearest},
        {static_cast<TReductionKind>(255), TDitherKind::dkNearest},
        {TReductionKind::rkWebCube, static_cast<TDitherKind>(7)},
        {TReductionKind::rkGivenPalette, TDitherKind::dkNearest},  // no palette given
    };
    for (const TCase& item : cases) {
        TBitmap source = test::RandomBitmap24(4, 4, 4);
        const auto result = MakeIndexedBitmap(source, item.Kind, item.Dither, 8);
        // These inputs give an empty result rather than an exception, unlike the empty source
        // tested below.
        EXPECT_TRUE(result->Empty()) << int(item.Kind) << " " << int(item.Dither);
    }
}

TEST(ColorReduction, OctreeUsesTwoToTheDepthColours) {
    TBitmap source = test::RandomBitmap24(30, 20, 6);
    for (const int depth : {1, 3, 8}) {
        const auto result =
            MakeIndexedBitmap(source, TReductionKind::rkOctree, TDitherKind::dkNearest, depth);
        // Depth d allows at most 2^d indices: 2, 8 and 256 for depths 1, 3 and 8.
        const std::size_t colors = std::size_t{1} << depth;
        for (const std::uint8_t index : test::Indices(*result)) {
            ASSERT_LT(index, colors) << depth;
        }
    }
    // Depths outside 1 to 8 must throw with the depth in the message; FAIL catches a call that
    // returns instead.
    for (const int depth : {0, 9, -1}) {
        try {
            MakeIndexedBitmap(source, TReductionKind::rkOctree, TDitherKind::dkNearest, depth);
            FAIL() << depth;
        } catch (const GIFException& error) {
            EXPECT_EQ(error.Message(),
                      "Invalid reduction depth (" + std::to_string(depth) + "): use 1 to 8");
        }
    }
}

TEST(ColorReduction, OctreeSystemIgnoresTheDepth) {
    TBitmap source = test::RandomBitmap24(30, 20, 8);
    const auto first =
        MakeIndexedBitmap(source, TReductionKind::rkOctreeSystem, TDitherKind::dkNearest, 1);
    const auto second =
        MakeIndexedBitmap(source, TReductionKind::rkOctreeSystem, TDitherKind::dkNearest, 0);
    // Depth 1 and depth 0, which plain octree refuses, give identical indices and palettes, so the
    // depth has no effect here.
    EXPECT_EQ(test::Indices(*first), test::Indices(*second));
    EXPECT_EQ(first->Palette(), second->Palette());
    // The table's first slot and its last slot (255) hold the stock default palette's entries 0
    // and 19.
    EXPECT_EQ(first->Palette()[0], StockDefaultPalette()[0]);
    EXPECT_EQ(first->Palette()[255], StockDefaultPalette()[19]);
}

TEST(ColorReduction, OnePixelGivesOnePixel) {
    // Every kind numbered 1 to 8 with every dither numbered 0 to 6 must turn a 1×1 source into a
    // 1×1 8-bit bitmap.
    for (int kind = 1; kind <= 8; ++kind) {
        for (int dither = 0; dither <= 6; ++dither) {
            TBitmap source = test::MakeBitmap24(1, 1, {RGB(200, 100, 50)});
            const auto result = MakeIndexedBitmap(source, static_cast<TReductionKind>(kind),
                                                  static_cast<TDitherKind>(dither), 4);
            ASSERT_EQ(result->Width(), 1);
            ASSERT_EQ(result->Height(), 1);
            EXPECT_EQ(result->PixelFormat(), TPixelFormat::pf8bit);
        }
    }
    TBitmap source = test::MakeBitmap24(1, 1, {RGB(200, 100, 50)});
    // With a single source colour, the octree palette can hold that exact colour, so the pixel
    // comes back unchanged.
    const auto octree =
        MakeIndexedBitmap(source, TReductionKind::rkOctree, TDitherKind::dkNearest, 4);
    EXPECT_EQ(octree->Pixel(0, 0), RGB(200, 100, 50));
}

TEST(ColorReduction, AnEmptySourceIsAnError) {
    // A default bitmap has no size, and setting a 24-bit format alone does not give it one; the
    // call must throw.
    TBitmap source;
    source.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_THROW(MakeIndexedBitmap(source, TReductionKind::rkWebCube, TDitherKind::dkNearest, 8),
                 GIFException);
}

}  // namespace
}  // namespace pixmoor
