#include <gtest/gtest.h>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "jpeg/JPEGImage.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

std::string Photo(const std::string& name) {
    return test::FixturePath("formats/" + name).string();
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The eight EXIF orientations give the one upright picture that ImageMagick shows for
// each; with orientation ignored, the picture is JPEG's decoding as stored.
TEST(PhotoSource, JpegOrientationsGiveTheUprightPicture) {
    TBitmap reference;
    reference.LoadFromFile(Photo("references/orientation-1.jpg.bmp"));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string file = Photo("orientation-" + std::to_string(orientation) + ".jpg");
        SCOPED_TRACE(file);
        TBitmap upright;
        ASSERT_TRUE(LoadSourceBitmap(upright, file));
        EXPECT_TRUE(SamePixels(upright, reference));

        TBitmap stored;
        ASSERT_TRUE(LoadSourceBitmap(stored, file, nullptr, {.AutoOrient = false, .Crop = {}}));
        TJPEGImage jpeg;
        jpeg.LoadFromFile(file);
        TBitmap decoded;
        decoded.Assign(jpeg);
        EXPECT_TRUE(SamePixels(stored, decoded));
        EXPECT_EQ(SamePixels(stored, upright), orientation == 1);
    }
}

// The new types are sources by their keys, and their loader follows the orientation
// setting as the JPEG loader does.
TEST(PhotoSource, NewTypesLoadByTheirKeys) {
    const PictureFormatsScope formats;
    for (const char* key : {".PNG", ".WEBP", ".AVIF", ".HEIC", ".HEIF"}) {
        EXPECT_TRUE(IsSourceKey(key)) << key;
    }
    EXPECT_EQ(FileTypeKey("photo.webp"), ".WEBP");
    EXPECT_FALSE(IsSourceKey(".TIFF"));
    for (const char* name : {"upright.png", "lossy.webp", "photo.avif", "photo.heic"}) {
        TBitmap working;
        ASSERT_TRUE(LoadSourceBitmap(working, Photo(name))) << name;
        EXPECT_EQ(working.Width(), 48) << name;
        EXPECT_EQ(working.PixelFormat(), TPixelFormat::pf24bit) << name;
    }
    TBitmap stored;
    LoadSourceBitmap(stored, Photo("rotated.avif"), nullptr, {.AutoOrient = false, .Crop = {}});
    EXPECT_EQ(stored.Width(), 32) << "as stored, turned a quarter";
}

}  // namespace
}  // namespace pixmoor
