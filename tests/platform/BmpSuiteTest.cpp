/*
 * Runs the BMP loader over the bmpsuite fixtures. Files in g must match one of the PNG references
 * that the suite's HTML page places before them. Files in b must be refused with an
 * EInvalidGraphic, and files in q may either load or be refused. Folder contents are listed when
 * the parameterised cases are instantiated, so a missing folder gives zero GoodBmp cases and a
 * failing presence test. Further cases pin the pixel format kept from certain files and require
 * every truncated prefix of one file to be refused.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;

// Listed while the tests are being discovered, so a missing folder gives no cases here
// (and a failing test below) rather than an exception before any test runs.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    // The error_code overload reports a missing folder there instead of throwing. Names are sorted
    // because directory order is unspecified, which keeps case order and case names stable.
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(FixturePath("bmpsuite/" + folder), missing)) {
        names.push_back(folder + "/" + entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The suite's page shows each file after the reference pictures of how it should look.
std::vector<std::string> ReferencesFor(const std::string& file) {
    std::ifstream page(FixturePath("bmpsuite/bmpsuite.html"));
    std::stringstream text;
    text << page.rdbuf();
    const std::string html = text.str();
    std::vector<std::string> pending;
    const std::string marker = "src=\"";
    // Each src attribute is taken in page order. PNG names gather, the file's own ../-relative
    // name returns them, and any other name drops them, so references shown before an earlier file
    // are not credited to this one. For src="a.png", src="b.png", src="../g/pal1.bmp", pal1 gets
    // both PNGs; a file never found, or a page that cannot be opened, gets none.
    for (std::size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at)) {
        at += marker.size();
        const std::string name = html.substr(at, html.find('"', at) - at);
        if (name.ends_with(".png")) {
            pending.push_back(name);
        } else if (name == "../" + file) {
            return pending;
        } else {
            pending.clear();
        }
    }
    return {};
}

// Gives the largest single-channel difference: (10, 20, 30) against (12, 15, 30) gives 5.
int ChannelDistance(TColor a, TColor b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The largest channel difference against the reference, or -1 when the sizes differ.
int DistanceTo(const TBitmap& bitmap, const QImage& reference) {
    if (reference.width() != bitmap.Width() || reference.height() != bitmap.Height()) {
        return -1;
    }
    int worst = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const QRgb expected = reference.pixel(x, y);
            const TColor wanted = RGB(qRed(expected), qGreen(expected), qBlue(expected));
            worst = std::max(worst, ChannelDistance(bitmap.Pixel(x, y), wanted));
        }
    }
    return worst;
}

TBitmap Load(const std::string& file) {
    TBitmap bitmap;
    bitmap.LoadFromFile(FixturePath("bmpsuite/" + file).string());
    return bitmap;
}

class GoodBmp : public testing::TestWithParam<std::string> {};

TEST_P(GoodBmp, LooksLikeItsReference) {
    const std::string file = GetParam();
    const TBitmap bitmap = Load(file);
    // 16-bit files keep 5 or 6 bits a channel; the references round them their own way.
    const int tolerance = bitmap.BitsPerPixel() == 16 ? 4 : 0;
    const std::vector<std::string> references = ReferencesFor(file);
    ASSERT_FALSE(references.empty()) << file;
    int best = -1;
    for (const std::string& reference : references) {
        const QImage image(
            QString::fromStdString(FixturePath("bmpsuite/reference/" + reference).string()));
        const int distance = DistanceTo(bitmap, image);
        // Keeps the smallest distance among references of the same size; best stays -1 if no
        // reference has that size.
        if (distance >= 0 && (best < 0 || distance < best)) {
            best = distance;
        }
    }
    EXPECT_GE(best, 0) << file << ": no reference of the same size";
    EXPECT_LE(best, tolerance) << file;
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodBmp, testing::ValuesIn(Files("g")), [](const auto& info) {
    // Drops the two-character folder prefix and the four-character extension, and swaps hyphens
    // for underscores, which test names need: g/rgb16-565.bmp becomes rgb16_565.
    std::string name = info.param.substr(2, info.param.size() - 6);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});
// Lets an empty g folder leave GoodBmp without instances; the presence test below then reports the
// missing data.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoodBmp);

TEST(BmpSuite, TheSuiteIsInTheTestData) {
    const fs::path folder = FixturePath("bmpsuite/g");
    EXPECT_TRUE(fs::is_directory(folder)) << "the test data folder is missing: " << folder;
    EXPECT_FALSE(Files("g").empty()) << folder;
}

TEST(BmpSuite, KeepsTheFilesOwnPixelFormat) {
    const std::vector<std::pair<std::string, TPixelFormat>> cases{
        {"g/pal1.bmp", TPixelFormat::pf1bit},        {"g/pal4rle.bmp", TPixelFormat::pf4bit},
        {"g/pal8os2.bmp", TPixelFormat::pf8bit},     {"g/rgb16.bmp", TPixelFormat::pf15bit},
        {"g/rgb16bfdef.bmp", TPixelFormat::pf15bit}, {"g/rgb16-565.bmp", TPixelFormat::pf16bit},
        {"g/rgb24.bmp", TPixelFormat::pf24bit},      {"g/rgb32bf.bmp", TPixelFormat::pf32bit},
    };
    for (const auto& [file, format] : cases) {
        EXPECT_EQ(Load(file).PixelFormat(), format) << file;
    }
    // pal4.bmp states a 12-entry table, and the loaded palette must keep exactly that count.
    EXPECT_EQ(Load("g/pal4.bmp").Palette().Count(), 12u);
    EXPECT_EQ(Load("g/pal8os2.bmp").Palette().Count(), 256u);
}

// Runs past a row's end are clipped, so the damaged run-length files may draw; they are
// checked with the questionable ones.
bool ClippedRunsMayDraw(const std::string& file) {
    return file.starts_with("b/badrle");
}

TEST(BmpSuite, RefusesEveryBadFileClearly) {
    for (const std::string& file : Files("b")) {
        if (ClippedRunsMayDraw(file)) {
            continue;
        }
        // Any exception other than EInvalidGraphic escapes the loop and fails the test as well.
        try {
            Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Bitmap image is not valid")) << file;
        }
    }
}

TEST(BmpSuite, QuestionableFilesLoadOrFailCleanly) {
    std::vector<std::string> files = Files("q");
    for (const std::string& file : Files("b")) {
        if (ClippedRunsMayDraw(file)) {
            files.push_back(file);
        }
    }
    for (const std::string& file : files) {
        try {
            const TBitmap bitmap = Load(file);
            EXPECT_FALSE(bitmap.Empty()) << file;
        } catch (const EInvalidGraphic&) {
        }
    }
}

// A file cut short at any length fails cleanly, never reads past what it has.
TEST(BmpSuite, TruncatedAnywhereFailsCleanly) {
    std::ifstream file(FixturePath("bmpsuite/g/pal4rle.bmp"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    // Every prefix, from zero bytes up to one short of the whole file, must throw, so a missing
    // byte is noticed wherever the cut falls.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        TBitmap bitmap;
        EXPECT_THROW(bitmap.LoadFromStream(stream), EInvalidGraphic) << length;
    }
}

}  // namespace
}  // namespace pixmoor
