/*
 * Checks ResampleBilinear against 16.16 fixed-point arithmetic. ResampleSteps gives each target
 * pixel's step through the source, and Blend rebuilds a target pixel from four source pixels whose
 * weights sum to 65537, shifted right by 16. PatternBitmap supplies a 24-bit source whose channels
 * all vary, and Resampled wraps the call with a silent progress and a fresh target. Further tests
 * cover uniform colours, one-row and one-column sources, progress reporting, refused sizes, the
 * widest addressable source, and the transparent road that keeps the bottom-left colour out of
 * blends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/core/BilinearResampler.h"
#include "platform/Exceptions.h"

namespace pixmoor {
namespace {

using Triple = std::array<int, 3>;  // blue, green, red as stored

// A 24-bit source whose every channel differs from its neighbours', so a wrong position
// or weight shows in the result.
TBitmap PatternBitmap(int width, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Bytes are stored blue, green, red, so index 2 of a pixel is its red channel; the
            // moduli keep each value in 0..255.
            row[x * 3 + 0] = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
            row[x * 3 + 1] = static_cast<std::uint8_t>((x * 5 + y * 53 + 17) % 256);
            row[x * 3 + 2] =
                static_cast<std::uint8_t>((static_cast<unsigned>(x) * x + y * 3 + 91) % 256);
        }
    }
    return bitmap;
}

Triple PixelAt(TBitmap& bitmap, int x, int y) {
    const std::uint8_t* p = bitmap.ScanLine(y) + x * 3;
    return {p[0], p[1], p[2]};
}

TBitmap Resampled(TBitmap& source, int width, int height,
                  TSourceTransparency transparency = TSourceTransparency::Opaque) {
    TBitmap target;
    target.SetSize(width, height);
    TSilentProgress silent;
    ResampleBilinear(source, target, silent, transparency);
    return target;
}

// One target pixel of the worked example: where it samples and with which weights.
struct SampleCase {
    // Target position, the source rows and columns sampled, and the four weights for upper-left,
    // upper-right, lower-left and lower-right.
    int x, y, upper, lower, left, right, wUL, wUR, wLL, wLR;
};

Triple Blend(TBitmap& source, const SampleCase& c) {
    Triple result{};
    for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t sum = PixelAt(source, c.left, c.upper)[channel] * c.wUL +
                                  PixelAt(source, c.right, c.upper)[channel] * c.wUR +
                                  PixelAt(source, c.left, c.lower)[channel] * c.wLL +
                                  PixelAt(source, c.right, c.lower)[channel] * c.wLR;
        // Weights summing to 65537 make the shift give back a pixel's own value for a uniform
        // source, e.g. 255 × 65537 = 16711935, which shifts to 255.
        result[channel] = static_cast<int>(sum >> 16);
    }
    return result;
}

TEST(ResampleBilinear, WorkedExampleSamplesWhereAndHowTheTableSays) {
    const TResampleSteps steps = ResampleSteps(300, 200, 102, 68);
    // These steps equal (300 − 1) × 65536 / 102 = 192110.4 and (200 − 1) × 65536 / 68 = 191789.2,
    // truncated.
    EXPECT_EQ(steps.XStep, 192110u);
    EXPECT_EQ(steps.YStep, 191789u);

    TBitmap source = PatternBitmap(300, 200);
    TBitmap target = Resampled(source, 102, 68);
    ASSERT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
    ASSERT_EQ(target.Width(), 102);
    ASSERT_EQ(target.Height(), 68);

    // The last column samples column 296 at fraction 4454, the last row row 196 at 4807:
    // wUpper 60729, wLower 4808, split by fx 4454.
    const SampleCase cases[] = {
        {0, 0, 0, 1, 0, 1, 65536, 0, 1, 0},
        {1, 0, 0, 1, 2, 3, 4498, 61038, 0, 1},
        {0, 1, 2, 3, 0, 1, 4819, 0, 60718, 0},
        {1, 1, 2, 3, 2, 3, 331, 4488, 4167, 56551},
        {101, 67, 196, 197, 296, 297, 56602, 4127, 4481, 327},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "target pixel " << c.x << ", " << c.y);
        // Row weights are 65536 − fy and fy + 1 and each is split by the column fraction; for
        // target (1, 0), x = 192110 gives column 2 at fraction 61038, so wUR is 61038 and wLR
        // rounds to 1.
        EXPECT_EQ(c.wUL + c.wUR + c.wLL + c.wLR, 65537);
        EXPECT_EQ(PixelAt(target, c.x, c.y), Blend(source, c));
    }
}

TEST(ResampleBilinear, WorkedExampleChannelValue) {
    TBitmap source = PatternBitmap(300, 200);
    source.ScanLine(2)[2 * 3 + 2] = 200;
    source.ScanLine(2)[3 * 3 + 2] = 100;
    source.ScanLine(3)[2 * 3 + 2] = 50;
    source.ScanLine(3)[3 * 3 + 2] = 0;
    TBitmap target = Resampled(source, 102, 68);
    // With the weights of target (1, 1): 200 × 331 + 100 × 4488 + 50 × 4167 + 0 × 56551 = 723350,
    // and 723350 >> 16 = 11.
    EXPECT_EQ(PixelAt(target, 1, 1)[2], 11);
}

TEST(ResampleBilinear, UniformSourceKeepsItsExactColour) {
    const Triple colours[] = {{0, 0, 0}, {255, 255, 255}, {254, 128, 1}};
    for (const Triple& colour : colours) {
        TBitmap source;
        source.SetPixelFormat(TPixelFormat::pf24bit);
        source.SetSize(333, 250);
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                std::uint8_t* p = source.ScanLine(y) + x * 3;
                p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
            }
        }
        // Every weighted sum is the colour times 65537, so no rounding drift may appear anywhere
        // in the target.
        TBitmap target = Resampled(source, 150, 113);
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                ASSERT_EQ(PixelAt(target, x, y), colour) << x << ", " << y;
            }
        }
    }
}

// A single source row is its own lower row; a single column its own right neighbour.
// (Under the sanitizers a read past the last pixel would also show here.)
TEST(ResampleBilinear, OneRowAndOneColumnSources) {
    TBitmap row = PatternBitmap(150, 1);
    TBitmap wide = Resampled(row, 102, 1);
    const TResampleSteps rowSteps = ResampleSteps(150, 1, 102, 1);
    for (int x = 0; x < 102; ++x) {
        const std::uint32_t xSrc = x * rowSteps.XStep;
        const int left = static_cast<int>(xSrc >> 16);
        // With wUpper 65536 and wLower 1 the split is fx itself and fx rounded to 0 or 1.
        const int wUR = static_cast<int>(xSrc & 0xFFFF);
        // fx is below 65536, so this is 1 exactly when fx is 32768 or more, the half-up rounding
        // of fx × 1 / 65536.
        const int wLR = (wUR + 32768) >> 16;
        // Both rows are row 0, so the lower row's pixels weigh 1 − wLR and wLR.
        const SampleCase c{x, 0, 0, 0, left, left + 1, 65536 - wUR, wUR, 1 - wLR, wLR};
        ASSERT_EQ(PixelAt(wide, x, 0), Blend(row, c)) << x;
    }

    TBitmap column = PatternBitmap(1, 150);
    TBitmap tall = Resampled(column, 1, 102);
    const TResampleSteps columnSteps = ResampleSteps(1, 150, 1, 102);
    EXPECT_EQ(columnSteps.XStep, 0u);
    for (int y = 0; y < 102; ++y) {
        const std::uint32_t ySrc = y * columnSteps.YStep;
        const int upper = static_cast<int>(ySrc >> 16);
        const int fy = static_cast<int>(ySrc & 0xFFFF);
        // A zero column step puts every sample in column 0, so left and right are both 0 and the
        // right-hand weights are 0.
        const SampleCase c{0, y, upper, upper + 1, 0, 0, 65536 - fy, 0, fy + 1, 0};
        ASSERT_EQ(PixelAt(tall, 0, y), Blend(column, c)) << y;
    }
}

class RecordingProgress : public TResampleProgress {
public:
    // Started receives the last row's index, 2 for a target 3 rows high.
    void Started(int lastRow) override { events.push_back("start " + std::to_string(lastRow)); }
    void RowStarting(int row) override { events.push_back("row " + std::to_string(row)); }
    void RowDone(int row) override { events.push_back("done " + std::to_string(row)); }
    std::vector<std::string> events;
};

TEST(ResampleBilinear, ReportsEveryRowAndConvertsTheSourceTo24Bits) {
    TBitmap source = PatternBitmap(10, 9);
    source.SetPixelFormat(TPixelFormat::pf8bit);
    TBitmap target;
    target.SetSize(4, 3);
    RecordingProgress progress;
    // The source is taken by reference and converted in place to 24 bits, as the next checks show.
    ResampleBilinear(source, target, progress);
    EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(source.Width(), 10);
    EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
    // Each row is announced before its work and reported after it, in order.
    const std::vector<std::string> expected{"start 2", "row 0", "done 0", "row 1",
                                            "done 1",  "row 2", "done 2"};
    EXPECT_EQ(progress.events, expected);
}

TEST(ResampleBilinear, RefusesWhatCannotBeResampled) {
    TBitmap thin = PatternBitmap(510, 1);
    // A target side of 0, as FitToLimits gives for a 510 × 1 source, is refused rather than
    // producing an empty bitmap.
    EXPECT_THROW(Resampled(thin, 102, 0), EInvalidGraphic);
    TBitmap narrow = PatternBitmap(1, 300);
    EXPECT_THROW(Resampled(narrow, 0, 102), EInvalidGraphic);

    // 65537 is one pixel past the 65536 width the next test accepts, in either direction.
    for (const auto& [width, height] : {std::pair{65537, 1}, std::pair{1, 65537}}) {
        TBitmap huge = PatternBitmap(width, height);
        try {
            Resampled(huge, 2, 1);
            FAIL() << "no exception for " << width << " x " << height;
        } catch (const ERangeError& error) {
            EXPECT_STREQ(error.what(), "Range check error");
        }
    }
}

TEST(ResampleBilinear, WidestAddressableSourceReachesItsLastColumns) {
    TBitmap source = PatternBitmap(65536, 2);
    TBitmap target = Resampled(source, 150, 1);
    const TResampleSteps steps = ResampleSteps(65536, 2, 150, 1);
    // 149 × XStep still fits in 32 unsigned bits, so the position does not wrap and lands at
    // column 65098, near the source's last column.
    const std::uint32_t xSrc = 149 * steps.XStep;
    const int left = static_cast<int>(xSrc >> 16);
    EXPECT_EQ(left, 65098);
    const int wUR = static_cast<int>(xSrc & 0xFFFF);
    const int wLR = (wUR + 32768) >> 16;
    const SampleCase c{149, 0, 0, 1, left, left + 1, 65536 - wUR, wUR, 1 - wLR, wLR};
    EXPECT_EQ(PixelAt(target, 149, 0), Blend(source, c));
}

// A transparent GIF's transparent pixels hold a colour nobody sees (here black, as most
// files store it), which is also the source's bottom-left colour. Around them the visible
// pixels keep their own colour instead of a darkened blend, and a target pixel that the
// visible ones cover less than half of is transparent; where no transparent pixel is near,
// the result is the opaque road's to the byte.
TEST(ResampleBilinear, TransparentPixelsLendNoColourToTheirNeighbours) {
    constexpr Triple clear{0, 0, 0};
    constexpr Triple red{0, 0, 255};
    const struct {
        int width, height;  // the source; a red square fills its middle third
        int targetWidth, targetHeight;
    } cases[] = {{30, 30, 7, 7}, {61, 40, 13, 9}, {150, 150, 102, 102}, {9, 300, 3, 100}};
    int darkenedInAll = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TBitmap source;
        source.SetPixelFormat(TPixelFormat::pf24bit);
        source.SetSize(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= c.width / 3 && x < 2 * c.width / 3 && y >= c.height / 3 &&
                                    y < 2 * c.height / 3;
                std::uint8_t* p = source.ScanLine(y) + x * 3;
                // Red fills the middle third; everything else, the bottom-left pixel included, is
                // black, the colour treated as clear on the transparent road.
                p[2] = inside ? 255 : 0;
                p[0] = p[1] = 0;
            }
        }
        // Each road needs its own copy, since ResampleBilinear may change the source it is given.
        TBitmap opaqueSource = source;
        TBitmap blended = Resampled(opaqueSource, c.targetWidth, c.targetHeight);
        TBitmap kept =
            Resampled(source, c.targetWidth, c.targetHeight, TSourceTransparency::BottomLeftClear);
        int darkened = 0;
        int visible = 0;
        for (int y = 0; y < c.targetHeight; ++y) {
            for (int x = 0; x < c.targetWidth; ++x) {
                const Triple pixel = PixelAt(kept, x, y);
                // The transparent road may only give fully clear or fully red pixels, never a mix.
                EXPECT_TRUE(pixel == clear || pixel == red) << x << "," << y;
                const Triple old = PixelAt(blended, x, y);
                darkened += old != clear && old != red ? 1 : 0;
                visible += pixel == red ? 1 : 0;
                if (old == red) {
                    EXPECT_EQ(pixel, red) << "a pixel away from the edge: " << x << "," << y;
                }
            }
        }
        EXPECT_GT(visible, 0);
        darkenedInAll += darkened;
    }
    // Summed over all cases, so that at least one size shows the opaque road mixing black into
    // red.
    EXPECT_GT(darkenedInAll, 0) << "the opaque road blends the transparent colour in";
}

// A source whose bottom-left colour is nowhere else, and never among the pixels a target
// pixel samples, gives the opaque road's bytes.
TEST(ResampleBilinear, ASourceWithoutItsBottomLeftColourElsewhereIsResampledAsEver) {
    TBitmap pattern = PatternBitmap(150, 150);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 150; ++x) {
            std::uint8_t& blue = pattern.ScanLine(y)[x * 3];
            // Lifting blue to at least 1 leaves no black pixel, so only the bottom-left one set
            // below carries that colour.
            blue = std::max<std::uint8_t>(blue, 1);
        }
    }
    // Row 149 is the bottom row here, and its first three bytes are the bottom-left pixel.
    std::fill_n(pattern.ScanLine(149), 3, 0);
    TBitmap copy = pattern;
    TBitmap opaque = Resampled(pattern, 102, 68);
    TBitmap kept = Resampled(copy, 102, 68, TSourceTransparency::BottomLeftClear);
    for (int y = 0; y < 68; ++y) {
        for (int x = 0; x < 102; ++x) {
            ASSERT_EQ(PixelAt(kept, x, y), PixelAt(opaque, x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace pixmoor
