// The streamed PNG road against the whole road it stands in for: decode the whole picture,
// fit, ResampleBilinear. Same bytes, same reports and the same refusals, for every opaque
// colour type and depth, shape and limit; pictures with transparency or interlaced are
// left to the whole road.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SourceCrop.h"
#include "app/core/SourceLoading.h"
#include "app/core/StreamedPngAvatar.h"
#include "platform/Exceptions.h"
#include "platform/PixelBudget.h"
#include "tests/app/core/SameAvatar.h"
#include "tests/platform/ByteWriter.h"
#include "tests/support/DisplayDepthScope.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticPng.h"

namespace pixmoor {
namespace {

using test::TPngShape;

struct TLimits {
    int MaxWidth;
    int MaxHeight;
};

constexpr TLimits Limits[] = {{102, 102}, {150, 40}, {7, 9}};

constexpr int Gray = 0;
constexpr int Truecolor = 2;
constexpr int Indexed = 3;
constexpr int GrayAlpha = 4;
constexpr int TruecolorAlpha = 6;

test::TAvatar Streamed(const std::string& file, TLimits limits, const TSourceCrop& crop = {}) {
    test::TRecordingProgress progress;
    const std::unique_ptr<TBitmap> bitmap =
        StreamPngAvatar(file, limits.MaxWidth, limits.MaxHeight, progress, crop);
    if (!bitmap) {
        ADD_FAILURE() << "the streamed road refused " << file;
        return {};
    }
    return {*bitmap, progress.Events};
}

// Where the picture needs no shrinking or shrinks to nothing, the streamed road must
// leave the answer to the whole road.
void ExpectBothRoadsAgree(const std::string& file, const TSourceCrop& crop = {}) {
    TBitmap whole;
    LoadSourceBitmap(whole, file);
    CropSource(whole, crop);
    for (const TLimits limits : Limits) {
        SCOPED_TRACE(testing::Message()
                     << "within " << limits.MaxWidth << " x " << limits.MaxHeight);
        const TFitResult fit =
            FitToLimits(whole.Width(), whole.Height(), limits.MaxWidth, limits.MaxHeight);
        if (!fit.Resize || fit.TargetWidth == 0 || fit.TargetHeight == 0) {
            TConversionProgress silent;
            EXPECT_EQ(StreamPngAvatar(file, limits.MaxWidth, limits.MaxHeight, silent, crop),
                      nullptr);
            continue;
        }
        test::ExpectSameAvatar(
            Streamed(file, limits, crop),
            test::WholeRoadAvatar(file, limits.MaxWidth, limits.MaxHeight, {.Crop = crop}));
    }
}

struct TShapeCase {
    const char* Label;
    TPngShape Shape;
};

const TShapeCase OpaqueShapes[] = {
    {"grey, 1 bit", {.ColorType = Gray, .BitDepth = 1}},
    {"grey, 2 bits", {.ColorType = Gray, .BitDepth = 2}},
    {"grey, 4 bits", {.ColorType = Gray, .BitDepth = 4}},
    {"grey, 8 bits", {.ColorType = Gray, .BitDepth = 8}},
    {"grey, 16 bits", {.ColorType = Gray, .BitDepth = 16}},
    {"colour, 8 bits", {.ColorType = Truecolor, .BitDepth = 8}},
    {"colour, 16 bits", {.ColorType = Truecolor, .BitDepth = 16}},
    {"palette, 1 bit", {.ColorType = Indexed, .BitDepth = 1}},
    {"palette, 2 bits", {.ColorType = Indexed, .BitDepth = 2}},
    {"palette, 4 bits", {.ColorType = Indexed, .BitDepth = 4}},
    {"palette, 8 bits", {.ColorType = Indexed, .BitDepth = 8}},
};

struct TSize {
    int Width;
    int Height;
};

// Landscape, portrait, a strip of three rows and a column three pixels wide.
constexpr TSize Sizes[] = {{517, 389}, {389, 517}, {1000, 3}, {3, 700}};

TEST(StreamedPngAvatar, EveryOpaqueTypeAndSizeGivesTheWholeRoadsBytes) {
    const test::TempDir folder;
    for (const TShapeCase& shape : OpaqueShapes) {
        for (const TSize size : Sizes) {
            const std::string file = folder.File("picture.png").string();
            test::WriteSyntheticPng(file, size.Width, size.Height, shape.Shape);
            SCOPED_TRACE(testing::Message()
                         << shape.Label << ", " << size.Width << " x " << size.Height);
            ExpectBothRoadsAgree(file);
        }
    }
}

TEST(StreamedPngAvatar, FixturesGiveTheWholeRoadsBytes) {
    for (const char* name : {"formats/upright.png", "formats/gray16.png"}) {
        SCOPED_TRACE(name);
        ExpectBothRoadsAgree(test::FixturePath(name).string());
    }
}

// A square, a rectangle, a rectangle cut square and a strip one pixel wide: the streamed
// road reads only the rows and columns of the part kept, with the whole road's bytes.
TEST(StreamedPngAvatar, EveryCropGivesTheWholeRoadsBytes) {
    const test::TempDir folder;
    const std::string file = folder.File("picture.png").string();
    test::WriteSyntheticPng(file, 517, 389, {.ColorType = Truecolor, .BitDepth = 8});
    const TSourceCrop crops[] = {
        {.Crop = std::nullopt, .Square = true},
        {.Crop = Bounds(13, 27, 300, 200)},
        {.Crop = Bounds(46, 0, 301, 389), .Square = true},
        {.Crop = Bounds(0, 120, 1, 227)},
    };
    for (const TSourceCrop& crop : crops) {
        SCOPED_TRACE(test::CropLabel(crop));
        ExpectBothRoadsAgree(file, crop);
    }
    TConversionProgress silent;
    EXPECT_THROW(StreamPngAvatar(file, 102, 102, silent, {.Crop = Bounds(0, 0, 518, 10)}),
                 ECropOutsidePicture);
}

// A PNG is loaded at 24 bits whatever the display, so the road is the same on an 8-bit one.
TEST(StreamedPngAvatar, AnEightBitDisplayGivesTheWholeRoadsBytesToo) {
    const test::TempDir folder;
    const std::string file = folder.File("picture.png").string();
    test::WriteSyntheticPng(file, 517, 389, {.ColorType = Indexed, .BitDepth = 8});
    const test::DisplayDepthScope eightBit(8);
    ExpectBothRoadsAgree(file);
}

// Transparency is drawn on white by the whole decode, and interlaced rows come in passes:
// those pictures, and those that fit already or shrink to nothing, take the whole road.
TEST(StreamedPngAvatar, LeavesToTheWholeRoadWhatItCannotMakeTheSame) {
    const test::TempDir folder;
    const TShapeCase transparent[] = {
        {"grey and alpha", {.ColorType = GrayAlpha, .BitDepth = 8}},
        {"colour and alpha", {.ColorType = TruecolorAlpha, .BitDepth = 16}},
        {"grey with tRNS", {.ColorType = Gray, .BitDepth = 8, .TransparencyChunk = true}},
        {"colour with tRNS", {.ColorType = Truecolor, .BitDepth = 8, .TransparencyChunk = true}},
        {"palette with tRNS", {.ColorType = Indexed, .BitDepth = 4, .TransparencyChunk = true}},
    };
    TConversionProgress silent;
    for (const TShapeCase& shape : transparent) {
        SCOPED_TRACE(shape.Label);
        const std::string file = folder.File("transparent.png").string();
        test::WriteSyntheticPng(file, 300, 200, shape.Shape);
        EXPECT_EQ(StreamPngAvatar(file, 102, 102, silent), nullptr);
    }
    for (const char* name : {"formats/interlaced.png", "formats/rgba.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StreamPngAvatar(test::FixturePath(name).string(), 7, 7, silent), nullptr);
    }
    // Wider than 16.16 positions address, though it shrinks to 150 x 1: the whole road
    // refuses it once it is loaded.
    const std::string wide = folder.File("wide.png").string();
    test::WriteSyntheticPng(wide, MaxResampleSide + 1, 440, {.ColorType = Gray, .BitDepth = 1});
    EXPECT_EQ(StreamPngAvatar(wide, 150, 150, silent), nullptr);
    const std::string opaque = folder.File("opaque.png").string();
    test::WriteSyntheticPng(opaque, 300, 100);
    EXPECT_EQ(StreamPngAvatar(opaque, 300, 100, silent), nullptr);
    EXPECT_EQ(StreamPngAvatar(opaque, 1, 1, silent), nullptr);
    EXPECT_NE(StreamPngAvatar(opaque, 102, 102, silent), nullptr);
}

// The whole road's refusal, with the checks the conversion makes of a header: the smooth
// filter loads every PNG whole.
std::string WholeRoadRefusal(const std::string& file, TLimits limits) {
    return test::MessageOf<EInvalidGraphic>([&] {
        TConversionProgress silent;
        ConvertSource(file, limits.MaxWidth, limits.MaxHeight, silent, TShrinkFilter::Smooth);
    });
}

// The refusal of the conversion road, which takes the streamed road where it can.
std::string ConversionRefusal(const std::string& file, TLimits limits) {
    return test::MessageOf<EInvalidGraphic>([&] {
        TConversionProgress silent;
        ConvertSource(file, limits.MaxWidth, limits.MaxHeight, silent);
    });
}

void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file cut at every length, and one damaged at every byte: the conversion refuses each
// as the whole road does, in the same words, and makes the same avatar of what the whole
// road takes, whether the streamed road made it or left it to the whole road.
TEST(StreamedPngAvatar, CutOrDamagedFilesMeetTheWholeRoadsRefusal) {
    const test::TempDir folder;
    const std::vector<std::uint8_t> whole =
        test::FileBytes(test::FixturePath("formats/upright.png"));
    const std::string file = folder.File("damaged.png").string();
    const auto expectSameOutcome = [&](const std::vector<std::uint8_t>& bytes) {
        WriteBytes(file, bytes);
        const std::string refusal = WholeRoadRefusal(file, {16, 16});
        ASSERT_EQ(ConversionRefusal(file, {16, 16}), refusal);
        if (refusal.empty()) {
            test::TRecordingProgress progress;
            const std::unique_ptr<TBitmap> avatar = ConvertSource(file, 16, 16, progress);
            test::ExpectSameAvatar({*avatar, progress.Events}, test::WholeRoadAvatar(file, 16, 16));
        }
    };
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        expectSameOutcome({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
    }
    for (std::size_t offset = 8; offset < whole.size(); ++offset) {
        SCOPED_TRACE(testing::Message() << "byte " << offset << " damaged");
        std::vector<std::uint8_t> damaged = whole;
        damaged[offset] ^= 0x5A;
        expectSameOutcome(damaged);
    }
}

// Headers beyond the program's bounds are refused before any row, in the whole road's
// words: beyond the bitmap's cap, beyond the pixel budget, and a file that ends long
// before the rows its header states.
TEST(StreamedPngAvatar, RefusesOversizedHeadersAsTheWholeRoadDoes) {
    const test::TempDir folder;
    const std::string file = folder.File("large.png").string();
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height, ..., and the
    // CRC over type and data.
    constexpr std::size_t Width = 16;
    constexpr std::size_t Height = 20;
    constexpr std::size_t IhdrType = 12;
    constexpr std::size_t IhdrCrc = 29;
    const struct {
        std::uint32_t Width;
        std::uint32_t Height;
        std::int64_t Budget;
    } cases[] = {{20000, 20000, DefaultPixelBudget},
                 {9000, 9000, DefaultPixelBudget},
                 {8192, 8192, DefaultPixelBudget},
                 {300, 300, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        std::vector<std::uint8_t> bytes = test::FileBytes(test::FixturePath("formats/upright.png"));
        test::PutBigEndian32(bytes, Width, c.Width);
        test::PutBigEndian32(bytes, Height, c.Height);
        test::PutBigEndian32(bytes, IhdrCrc,
                             test::Crc32(bytes.data() + IhdrType, IhdrCrc - IhdrType));
        WriteBytes(file, bytes);
        SetPixelBudget(c.Budget);
        const std::string refusal = WholeRoadRefusal(file, {102, 102});
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(ConversionRefusal(file, {102, 102}), refusal);
        SetPixelBudget(DefaultPixelBudget);
    }
}

TEST(StreamedPngAvatar, AMissingFileIsNotOpened) {
    const test::TempDir folder;
    TConversionProgress silent;
    EXPECT_THROW(StreamPngAvatar(folder.File("missing.png").string(), 102, 102, silent),
                 EFOpenError);
}

}  // namespace
}  // namespace pixmoor
