// The streamed JPEG road against the whole road it stands in for: decode the whole
// picture, turn it upright, fit, ResampleBilinear. Same bytes, same reports, for every
// sampling, orientation, shape and limit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SourceCrop.h"
#include "app/core/SourceLoading.h"
#include "app/core/StreamedJpegAvatar.h"
#include "platform/Exceptions.h"
#include "tests/app/core/SameAvatar.h"
#include "tests/support/DisplayDepthScope.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticJpeg.h"

namespace pixmoor {
namespace {

struct TLimits {
    int MaxWidth;
    int MaxHeight;
};

constexpr TLimits Limits[] = {{102, 102}, {150, 40}, {7, 9}};

using test::ExpectSameAvatar;
using test::TAvatar;
using test::TRecordingProgress;

TAvatar WholeRoad(const std::string& file, TLimits limits, const TSourceOptions& options = {}) {
    return test::WholeRoadAvatar(file, limits.MaxWidth, limits.MaxHeight, options);
}

TAvatar Streamed(const std::string& file, TLimits limits, const TSourceOptions& options = {}) {
    TRecordingProgress progress;
    const std::unique_ptr<TBitmap> bitmap =
        StreamJpegAvatar(file, limits.MaxWidth, limits.MaxHeight, progress, options);
    if (!bitmap) {
        ADD_FAILURE() << "the streamed road refused " << file;
        return {};
    }
    return {*bitmap, progress.Events};
}

// Where the picture needs no shrinking or shrinks to nothing, the streamed road must
// leave the answer to the whole road.
void ExpectBothRoadsAgree(const std::string& file, const TSourceOptions& options = {}) {
    for (const TLimits limits : Limits) {
        SCOPED_TRACE(testing::Message()
                     << file << " within " << limits.MaxWidth << " x " << limits.MaxHeight);
        TBitmap upright;
        LoadJpegSource(upright, file, nullptr, options);
        CropSource(upright, options.Crop);
        const TFitResult fit =
            FitToLimits(upright.Width(), upright.Height(), limits.MaxWidth, limits.MaxHeight);
        if (!fit.Resize || fit.TargetWidth == 0 || fit.TargetHeight == 0) {
            TConversionProgress silent;
            EXPECT_EQ(StreamJpegAvatar(file, limits.MaxWidth, limits.MaxHeight, silent, options),
                      nullptr);
            continue;
        }
        ExpectSameAvatar(Streamed(file, limits, options), WholeRoad(file, limits, options));
    }
}

struct TShapeCase {
    const char* Label;
    test::TJpegShape Shape;
};

const TShapeCase Shapes[] = {
    {"4:2:0", {.LumaH = 2, .LumaV = 2}},
    {"4:2:2", {.LumaH = 2, .LumaV = 1}},
    {"4:4:0", {.LumaH = 1, .LumaV = 2}},
    {"4:4:4", {.LumaH = 1, .LumaV = 1}},
    {"grayscale", {.Grayscale = true}},
    {"progressive 4:2:0", {.Progressive = true}},
    {"progressive grayscale", {.Grayscale = true, .Progressive = true}},
    {"restart markers every MCU row", {.RestartRows = 1}},
    {"quality 40", {.Quality = 40}},
    {"luminance sampled 1 x 3", {.LumaH = 1, .LumaV = 3}},
    {"CMYK", {.LumaH = 1, .LumaV = 1, .Cmyk = true}},
    {"YCCK 4:2:0", {.Ycck = true}},
    {"luminance sampled 3 x 1", {.LumaH = 3, .LumaV = 1}},
};

struct TSize {
    int Width;
    int Height;
};

// Landscape, portrait, a strip one MCU row high, a thin column and sizes that end in
// part of an MCU.
constexpr TSize Sizes[] = {{517, 389}, {389, 517}, {1000, 16}, {23, 700}, {1203, 901}};

TEST(StreamedJpegAvatar, EverySamplingAndSizeGivesTheWholeRoadsBytes) {
    const test::TempDir folder;
    int made = 0;
    for (const TShapeCase& shape : Shapes) {
        for (const TSize size : Sizes) {
            test::TJpegShape stored = shape.Shape;
            // Each picture is stored turned by another orientation, so every one of them
            // meets several samplings and sizes.
            stored.Orientation = made % 8 + 1;
            const auto file = folder.File("photo" + std::to_string(made++) + ".jpg");
            test::WriteSyntheticJpeg(file, size.Width, size.Height, stored);
            SCOPED_TRACE(testing::Message()
                         << shape.Label << ", " << size.Width << " x " << size.Height
                         << ", orientation " << stored.Orientation);
            ExpectBothRoadsAgree(file.string());
        }
    }
}

TEST(StreamedJpegAvatar, EveryOrientationTurnsAsTheWholeRoadDoes) {
    const test::TempDir folder;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const auto file = folder.File("turned" + std::to_string(orientation) + ".jpg");
        test::WriteSyntheticJpeg(file, 611, 347, {.Orientation = orientation});
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        ExpectBothRoadsAgree(file.string());
        ExpectBothRoadsAgree(file.string(), {.AutoOrient = false, .Crop = {}});
    }
}

// A square or a chosen rectangle of the upright photo, for every orientation: the rows and
// columns the filter reads are those of the part, as if it had been cut out first.
TEST(StreamedJpegAvatar, EveryCropGivesTheWholeRoadsBytes) {
    const test::TempDir folder;
    const TSourceCrop crops[] = {
        {.Crop = std::nullopt, .Square = true},
        {.Crop = Bounds(13, 27, 300, 200)},
        {.Crop = Bounds(46, 0, 301, 347), .Square = true},
        {.Crop = Bounds(0, 120, 1, 227)},
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const auto file = folder.File("turned" + std::to_string(orientation) + ".jpg");
        test::WriteSyntheticJpeg(file, 611, 347, {.Orientation = orientation});
        for (const TSourceCrop& crop : crops) {
            SCOPED_TRACE(testing::Message()
                         << "orientation " << orientation << ", " << test::CropLabel(crop));
            ExpectBothRoadsAgree(file.string(), {.AutoOrient = true, .Crop = crop});
        }
    }
}

// A crop outside the upright photo is refused in the whole road's words, before any row is
// decoded.
TEST(StreamedJpegAvatar, RefusesACropOutsideTheUprightPhoto) {
    const test::TempDir folder;
    const auto file = folder.File("turned.jpg");
    test::WriteSyntheticJpeg(file, 611, 347, {.Orientation = 6});
    TConversionProgress silent;
    EXPECT_THROW(
        {
            try {
                StreamJpegAvatar(file.string(), 102, 102, silent,
                                 {.AutoOrient = true, .Crop = {.Crop = Bounds(0, 0, 400, 100)}});
            } catch (const ECropOutsidePicture& error) {
                EXPECT_STREQ(error.what(),
                             "The crop 400x100+0+0 does not lie inside the 347 x 611 picture");
                throw;
            }
        },
        ECropOutsidePicture);
}

// Files from other encoders: odd samplings, progressive, grayscale, cut short (whose
// premature end must be reported by both roads alike), and EXIF blocks of both byte
// orders.
TEST(StreamedJpegAvatar, FixturesGiveTheWholeRoadsBytesAndWarnings) {
    const std::string files[] = {
        "wuffs/harvesters.jpeg",
        "wuffs/hibiscus.regular.jpeg",
        "wuffs/bricks-gray.jpeg",
        "wuffs/peacock.default.jpeg",
        "wuffs/peacock.default.truncated.jpeg",
        "wuffs/peacock.grayscale.jpeg",
        "wuffs/peacock.progressive.jpeg",
        "wuffs/peacock.s1x3.jpeg",
        "formats/orientation-3.jpg",
        "formats/orientation-6.jpg",
    };
    for (const std::string& file : files) {
        ExpectBothRoadsAgree(test::FixturePath(file).string());
    }
}

TEST(StreamedJpegAvatar, LeavesToTheWholeRoadWhatItCannotMakeTheSame) {
    const test::TempDir folder;
    const std::string file = folder.File("photo.jpg").string();
    test::WriteSyntheticJpeg(file, 300, 100, {});
    TConversionProgress silent;
    // Fits already: the avatar is the picture as loaded.
    EXPECT_EQ(StreamJpegAvatar(file, 300, 100, silent, {}), nullptr);
    // Fits to no rows: the whole road gives the refusal.
    EXPECT_EQ(StreamJpegAvatar(file, 1, 1, silent, {}), nullptr);
    // Colour photos on an 8-bit display take the two-pass quantizer, which needs them whole.
    {
        const test::DisplayDepthScope eightBit(8);
        EXPECT_EQ(StreamJpegAvatar(file, 102, 102, silent, {}), nullptr);
    }
    EXPECT_NE(StreamJpegAvatar(file, 102, 102, silent, {}), nullptr);
}

TEST(StreamedJpegAvatar, RefusesWhatTheWholeRoadRefuses) {
    const test::TempDir folder;
    TConversionProgress silent;
    const std::string missing = folder.File("missing.jpg").string();
    EXPECT_THROW(StreamJpegAvatar(missing, 102, 102, silent, {}), EFOpenError);
    const std::string empty = folder.File("empty.jpg").string();
    std::ofstream{empty};
    EXPECT_EQ(
        test::MessageOf<EInvalidGraphic>([&] { StreamJpegAvatar(empty, 102, 102, silent, {}); }),
        "JPEG error #42");
}

}  // namespace
}  // namespace pixmoor
