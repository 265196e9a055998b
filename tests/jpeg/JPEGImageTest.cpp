/*
 * Tests for TJPEGImage, which holds a JPEG file's bytes and decodes them into a TBitmap only when
 * pixels are asked for. The tests load fixtures or bytes written by the JPEG library, then check
 * the header size, decoding errors raised as EJPEG codes, reuse of the decoded bitmap, and what
 * copying, assigning, saving, drawing and quality changes do. A bitmap assigned to the image
 * replaces the held file and is encoded at the next save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "jpeg/EJPEG.h"
#include "jpeg/JPEGContext.h"
#include "jpeg/JPEGDestination.h"
#include "jpeg/JPEGImage.h"
#include "platform/Canvas.h"
#include "platform/FileFormats.h"
#include "platform/Picture.h"
#include "tests/jpeg/JpegTools.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;

// Resolves a name inside the fixture folder's wuffs subfolder and returns the path as a string for
// the load calls.
std::string Fixture(const std::string& name) {
    return FixturePath("wuffs/" + name).string();
}

// Runs action and returns the EJPEG code it raised, or -1.
template <class Action>
int JPEGErrorCode(Action action) {
    // Any EJPEG also has its message checked against the "JPEG error #<code>" form before its code
    // is returned. Other exception types pass through to the test.
    try {
        action();
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(error.Code()));
        return error.Code();
    }
    return -1;
}

TEST(JPEGImage, AnEmptyFileLoadsAndFailsWhenDecoded) {
    const test::TempDir folder;
    const std::string empty = folder.File("empty.jpg").string();
    TMemoryStream().SaveToFile(empty);
    TJPEGImage jpeg;
    // Loading zero bytes does not fail: the image holds data, so it is not Empty, yet it has no
    // header, so its width stays 0.
    jpeg.LoadFromFile(empty);
    EXPECT_FALSE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 0);
    TBitmap bitmap;
    EXPECT_EQ(JPEGErrorCode([&] { bitmap.Assign(jpeg); }), JERR_INPUT_EMPTY);
    // An image never given any data fails alike instead of decoding to nothing.
    const TJPEGImage never;
    EXPECT_EQ(JPEGErrorCode([&] { bitmap.Assign(never); }), JERR_INPUT_EMPTY);
    EXPECT_EQ(JPEGErrorCode([&] { never.Bitmap(); }), JERR_INPUT_EMPTY);
}

TEST(JPEGImage, DataThatIsNotJPEGFailsAtLoading) {
    TJPEGImage jpeg;
    // Bytes that are not JPEG are refused as they load, with EJPEG for the BMP but a different
    // exception type, EInvalidGraphic, for the GIF.
    EXPECT_EQ(JPEGErrorCode([&] { jpeg.LoadFromFile(Fixture("hat.bmp")); }), JERR_NO_SOI);
    EXPECT_THROW(jpeg.LoadFromFile(Fixture("hat.gif")), EInvalidGraphic);
}

// A progressive file whose second scan names a component the frame does not have: the
// header reads, and the library fails halfway through decoding with its buffers allocated.
// The sanitizer build checks that they are all released.
TEST(JPEGImage, AFatalErrorInTheMiddleOfDecodingRaisesAndReleasesTheContext) {
    std::vector<std::uint8_t> bytes = test::ReadBytes(Fixture("peacock.progressive.jpeg"));
    const std::uint8_t sos[2] = {0xFF, 0xDA};
    // Each search finds a start-of-scan marker, and the second search starts two bytes past the
    // first so that it reaches the next scan.
    auto second = std::search(bytes.begin(), bytes.end(), sos, sos + 2);
    second = std::search(second + 2, bytes.end(), sos, sos + 2);
    ASSERT_NE(second, bytes.end());
    // After the two marker bytes come two length bytes and one component-count byte, so offset 5
    // is the first component selector.
    second[5] = 0x77;  // the first component selector of that scan
    // Both display depths run the same failing decode, each with its own image and stream.
    for (const int depth : {24, 8}) {
        const test::DisplayDepthScope scope(depth);
        TJPEGImage jpeg;
        TMemoryStream stream(bytes);
        jpeg.LoadFromStream(stream);
        // The header is still intact, so the size is known even though the decode will fail.
        EXPECT_EQ(jpeg.Width(), 100);
        EXPECT_EQ(JPEGErrorCode([&] { jpeg.Bitmap(); }), JERR_BAD_COMPONENT_ID);
    }
}

TEST(JPEGImage, ItsSizeCannotBeChanged) {
    TJPEGImage jpeg;
    // Pointers to members let one loop call both setters and expect the same refusal from each.
    for (auto set : {&TJPEGImage::SetWidth, &TJPEGImage::SetHeight}) {
        try {
            (jpeg.*set)(10);
            ADD_FAILURE() << "the size changed";
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_EQ(error.Message(), "Cannot change the size of a JPEG image");
        }
    }
}

TEST(JPEGImage, SizeComesFromTheHeaderAndTheDecodeIsKeptUntilTheDataChanges) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(Fixture("mona-lisa.21x32.q90.jpeg"));
    EXPECT_EQ(jpeg.Width(), 21);
    EXPECT_EQ(jpeg.Height(), 32);
    const TBitmap* decoded = &jpeg.Bitmap();
    // The same address on the second call shows that the decode is kept rather than redone.
    EXPECT_EQ(&jpeg.Bitmap(), decoded);
    // Loading new data drops the kept decode, so the next bitmap has the new file's 36 x 28 size.
    jpeg.LoadFromFile(Fixture("hippopotamus.jpeg"));
    EXPECT_EQ(jpeg.Width(), 36);
    EXPECT_EQ(jpeg.Bitmap().Width(), 36);
    EXPECT_EQ(jpeg.Bitmap().Height(), 28);
}

TEST(JPEGImage, CopiesShareTheFileBytesAndSaveThemUnchanged) {
    const std::vector<std::uint8_t> file = test::ReadBytes(Fixture("peacock.q30.jpeg"));
    TJPEGImage original;
    original.LoadFromFile(Fixture("peacock.q30.jpeg"));
    TJPEGImage copy;
    copy.Assign(original);
    // The quality applies only when the image encodes pixels, so the shared file bytes are saved
    // unchanged.
    copy.SetQuality(5);
    TMemoryStream saved;
    copy.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), file);

    TBitmap fromCopy;
    fromCopy.Assign(copy);
    EXPECT_EQ(fromCopy.Width(), 100);
    EXPECT_EQ(fromCopy.PixelFormat(), TPixelFormat::pf24bit);
}

TEST(JPEGImage, TakingABitmapDropsTheFileAndEncodesAtTheNextSave) {
    TJPEGImage jpeg;
    EXPECT_TRUE(jpeg.Empty());
    // A fresh image is Empty and starts with quality 90.
    EXPECT_EQ(jpeg.Quality(), 90);
    jpeg.LoadFromFile(Fixture("peacock.default.jpeg"));
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(10, 20);
    // The assigned bitmap is new and therefore all white, so the saved file should decode to white
    // at any sampled pixel.
    jpeg.Assign(bitmap);
    EXPECT_EQ(jpeg.Width(), 10);
    EXPECT_EQ(jpeg.Height(), 20);

    const test::TempDir folder;
    jpeg.SaveToFile(folder.File("white.jpg").string());
    TJPEGImage back;
    back.LoadFromFile(folder.File("white.jpg").string());
    EXPECT_EQ(back.Width(), 10);
    EXPECT_EQ(back.Height(), 20);
    EXPECT_EQ(back.Bitmap().Pixel(5, 10), clWhite);

    TPicture picture;
    // Assigning from a TPicture is refused with EConvertError.
    EXPECT_THROW(jpeg.Assign(picture), EConvertError);
}

TEST(JPEGImage, QualityStaysWithinTheLibrarysRange) {
    TJPEGImage jpeg;
    // Each pair is the value set and the value expected back: 0 rises to 1 and 101 falls to 100,
    // so the kept range is 1 to 100.
    for (const auto& [set, kept] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{55, 55},
                                    std::pair{100, 100}, std::pair{101, 100}}) {
        jpeg.SetQuality(set);
        EXPECT_EQ(jpeg.Quality(), kept) << set;
    }
}

TEST(JPEGImage, DrawingStretchesTheDecodedPicture) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(Fixture("mona-lisa.21x32.q90.jpeg"));
    TBitmap target;
    target.SetPixelFormat(TPixelFormat::pf24bit);
    target.SetSize(42, 64);
    target.Canvas().StretchDraw(Rect(0, 0, 42, 64), jpeg);
    for (int y = 0; y < 32; y += 5) {
        for (int x = 0; x < 21; x += 4) {
            // At twice the size, each source pixel covers a 2 x 2 block, so target (2x+1, 2y+1)
            // lies inside the block of source (x, y). For example, source (4, 5) is compared with
            // target (9, 11). Only every fourth column and fifth row are sampled.
            EXPECT_EQ(target.Pixel(2 * x + 1, 2 * y + 1), jpeg.Bitmap().Pixel(x, y));
        }
    }
}

// Writes a 16 x 16 four-component file with the library itself, every pixel the given
// samples, as YCCK or CMYK, with or without Adobe's marker.
std::vector<std::uint8_t> FourComponentFile(J_COLOR_SPACE space, bool adobe,
                                            std::array<std::uint8_t, 4> samples) {
    TMemoryStream stream;
    jpeg::TJPEGDestination destination(stream);
    jpeg::TCompressor writer;
    jpeg_compress_struct& info = writer.Info();
    destination.Attach(info);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 4;
    // The input is always four samples as CMYK; jpeg_set_colorspace below picks whether the file
    // stores them as CMYK or YCCK.
    info.in_color_space = JCS_CMYK;
    writer.Run([&info, space] {
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 100, TRUE);
        jpeg_set_colorspace(&info, space);
    });
    // Set after jpeg_set_colorspace, which in libjpeg also sets this flag, so that the case's
    // choice stands.
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    std::vector<std::uint8_t> row;
    // Every pixel of the row repeats the four samples, giving 64 bytes, and the same row is
    // written for all 16 scanlines.
    for (int x = 0; x < 16; ++x) {
        row.insert(row.end(), samples.begin(), samples.end());
    }
    JSAMPROW pointer = row.data();
    // Each library call runs through writer.Run, so a library error surfaces as an exception.
    writer.Run([&info] { jpeg_start_compress(&info, TRUE); });
    while (info.next_scanline < info.image_height) {
        writer.Run([&info, &pointer] { jpeg_write_scanlines(&info, &pointer, 1); });
    }
    writer.Run([&info] { jpeg_finish_compress(&info); });
    return stream.Bytes();
}

TEST(JPEGImage, FourComponentFilesAreConvertedToColour) {
    struct Case {
        J_COLOR_SPACE Space;
        bool Adobe;
        std::array<std::uint8_t, 4> Samples;
    };
    // Orange (255, 128, 0): no cyan, half magenta, full yellow, no black; Adobe's files
    // hold the inverted amounts.
    for (const Case& sample :
         {Case{JCS_CMYK, true, {255, 127, 0, 255}}, Case{JCS_YCCK, true, {255, 127, 0, 255}},
          Case{JCS_CMYK, false, {0, 128, 255, 0}}}) {
        SCOPED_TRACE(sample.Space);
        TJPEGImage jpeg;
        TMemoryStream stream(FourComponentFile(sample.Space, sample.Adobe, sample.Samples));
        jpeg.LoadFromStream(stream);
        const TBitmap& bitmap = jpeg.Bitmap();
        ASSERT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
        const TColor colour = bitmap.Pixel(8, 8);
        EXPECT_NEAR(GetRValue(colour), 255, 3);
        EXPECT_NEAR(GetGValue(colour), 127, 3);
        EXPECT_NEAR(GetBValue(colour), 0, 3);
    }
}

}  // namespace
}  // namespace pixmoor
