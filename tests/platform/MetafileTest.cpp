#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "platform/Stream.h"
#include "platform/metafile/Metafile.h"
#include "tests/platform/ByteWriter.h"
#include "tests/platform/ImageCompare.h"
#include "tests/platform/WmfBuilder.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;
using test::WmfBuilder;

// An EMF whose frame is 96 x 96 pixels at 96 dpi, on a recording device of the same
// resolution, so that device pixels are image pixels.
class EmfBuilder {
public:
    EmfBuilder() {
        for (std::uint32_t value :
             {1u,       88u, 0u, 0u, 95u, 95u, 0u, 0u,   2540u, 2540u, 0x464D4520u,
              0x10000u, 0u,  0u, 0u, 0u,  0u,  0u, 960u, 960u,  254u,  254u}) {
            Put32(m_bytes, value);
        }
    }
    EmfBuilder& Record(std::uint32_t type, const std::vector<std::uint32_t>& values) {
        Put32(m_bytes, type);
        Put32(m_bytes, static_cast<std::uint32_t>(8 + 4 * values.size()));
        for (std::uint32_t value : values) {
            Put32(m_bytes, value);
        }
        return *this;
    }
    Bytes Finish() {
        Record(14, {0, 16, 20});
        return m_bytes;
    }

private:
    Bytes m_bytes;
};

std::uint32_t FloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TMetafile LoadMetafile(const Bytes& file) {
    TMemoryStream stream(file);
    TMetafile metafile;
    metafile.LoadFromStream(stream);
    return metafile;
}

TBitmap Filled(int width, int height, TColor color) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

constexpr TColor Red = RGB(0xFF, 0, 0);
constexpr TColor Green = RGB(0, 0xFF, 0);
constexpr TColor Blue = RGB(0, 0, 0xFF);

TEST(Metafile, NaturalSizeComesFromTheHeaderAt96Dpi) {
    struct Case {
        const char* file;
        int width;
        int height;
    };
    const Case cases[] = {
        {"metafiles/shapes.wmf", 187, 137},  // bounds 4940 x 3617 at 2540 units per inch
        {"metafiles/shapes.emf", 187, 137},  // frame in hundredths of a millimetre
        {"wmf-corpus/2doorvan.wmf", 318, 116},
        {"wmf-corpus/p0000001.wmf", 320, 119},  // plain: window 4800 x 1792 twips
    };
    for (const Case& c : cases) {
        TMetafile metafile;
        metafile.LoadFromFile(test::FixturePath(c.file).string());
        EXPECT_EQ(metafile.Width(), c.width) << c.file;
        EXPECT_EQ(metafile.Height(), c.height) << c.file;
    }
}

TEST(Metafile, RenderingsMatchTheReferencesWithinTolerance) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"metafiles", "wmf-corpus", "emf-corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(test::FixturePath(folder))) {
            const auto extension = entry.path().extension();
            // test-030 holds no drawing records at all, yet its reference shows ink.
            if ((extension == ".wmf" || extension == ".emf") &&
                std::filesystem::exists(entry.path().string() + ".png") &&
                entry.path().filename() != "test-030.emf") {
                files.push_back(entry.path());
            }
        }
    }
    ASSERT_GE(files.size(), 20u);
    for (const auto& file : files) {
        TMetafile metafile;
        try {
            metafile.LoadFromFile(file.string());
        } catch (const EInvalidGraphic& error) {
            ADD_FAILURE() << file << ": " << error.what();
            continue;
        }
        const QImage reference = test::ReferenceOnWhite(file.string() + ".png");
        const test::TAgreement agreement =
            test::Compare(test::DrawnOnWhite(metafile), reference, 48);
        EXPECT_GE(agreement.Matching, 0.65) << file;
        EXPECT_GT(agreement.InkRatio, 0.25) << file;
        // formula4's reference draws its text some four times too large for the frame,
        // so that only the feet of a few giant glyphs show: it has far less ink than the
        // formula the file holds.
        if (file.filename() != "formula4.wmf") {
            EXPECT_LT(agreement.InkRatio, 4.0) << file;
        }
    }
}

TEST(Metafile, PalettesTakeObjectSlotsAndUnpaintedAreasStay) {
    // Slot 0 is the palette, 1 the green brush, 2 the null pen; were the palette not given
    // its slot, selecting 1 and 2 would pick the pen and nothing.
    const Bytes file = WmfBuilder(100, 100, 96)
                           .Record(0x00F7, {0x300, 0})
                           .Record(0x02FC, {0, 0xFF00, 0, 0})
                           .Record(0x02FA, {5, 0, 0, 0, 0})
                           .Record(0x012D, {1})
                           .Record(0x012D, {2})
                           .Record(0x041B, {60, 60, 20, 20})
                           .Finish();
    const TMetafile metafile = LoadMetafile(file);
    ASSERT_EQ(metafile.Width(), 100);
    TBitmap bitmap = Filled(100, 100, Red);
    bitmap.Canvas().Draw(0, 0, metafile);
    EXPECT_EQ(bitmap.Pixel(40, 40), Green);
    EXPECT_EQ(bitmap.Pixel(10, 10), Red);
    EXPECT_EQ(bitmap.Pixel(80, 80), Red);
}

TEST(Metafile, WmfWindowMapsOntoTheFrameAndRestoreDcUndoesChanges) {
    const Bytes file = WmfBuilder(100, 100, 96)
                           .Record(0x020B, {0, 0})
                           .Record(0x020C, {200, 200})
                           .Record(0x001E, {})
                           .Record(0x020C, {100, 100})
                           .Record(0x0127, {-1})
                           .Record(0x02FC, {0, 0x0000, 0x00FF, 0})
                           .Record(0x012D, {0})
                           .Record(0x041B, {100, 100, 0, 0})
                           .Finish();
    TBitmap bitmap = Filled(100, 100, clWhite);
    bitmap.Canvas().Draw(0, 0, LoadMetafile(file));
    EXPECT_EQ(bitmap.Pixel(25, 25), Blue);
    EXPECT_EQ(bitmap.Pixel(75, 75), clWhite) << "200 window units span the 100 pixels";
}

TEST(Metafile, EmfWorldTransformSavedStatesClippingAndPaths) {
    const std::uint32_t nullPen = 0x80000008;
    const std::uint32_t one = FloatBits(1);
    const std::uint32_t two = FloatBits(2);
    const Bytes file =
        EmfBuilder()
            .Record(39, {1, 0, 0xFF0000, 0})  // blue brush in slot 1
            .Record(37, {1})
            .Record(37, {nullPen})
            .Record(35, {two, 0, 0, two, 0, 0})
            .Record(33, {})
            .Record(36, {one, 0, 0, one, 0, 0, 1})  // identity, then restored
            .Record(34, {static_cast<std::uint32_t>(-1)})
            .Record(43, {5, 5, 10, 10})  // 10..20 pixels
            .Record(30, {0, 0, 40, 30})  // clip to 0..80 x 0..60 pixels
            .Record(43, {20, 20, 45, 45})
            .Record(59, {})  // a triangle path, filled
            .Record(86, {0, 0, 0, 0, 3, (2 << 16) | 2, (2 << 16) | 44, (44 << 16) | 2})
            .Record(60, {})
            .Record(62, {0, 0, 0, 0})
            .Finish();
    const TMetafile metafile = LoadMetafile(file);
    ASSERT_EQ(metafile.Width(), 96);
    ASSERT_TRUE(metafile.Enhanced());
    TBitmap bitmap = Filled(96, 96, clWhite);
    bitmap.Canvas().Draw(0, 0, metafile);
    EXPECT_EQ(bitmap.Pixel(15, 15), Blue) << "scaled by the world transform";
    EXPECT_EQ(bitmap.Pixel(70, 50), Blue) << "inside the clip";
    EXPECT_EQ(bitmap.Pixel(70, 70), clWhite) << "clipped away";
    EXPECT_EQ(bitmap.Pixel(8, 40), Blue) << "inside the filled path";
    EXPECT_EQ(bitmap.Pixel(2, 2), clWhite);
}

TEST(Metafile, DamagedOrHostileFilesAreRefusedClearly) {
    Bytes beyondEnd = WmfBuilder(100, 100, 96).Record(0x041B, {1, 1, 0, 0}).Finish();
    beyondEnd[40] = 0xE8;  // the rectangle's size: 1000 words
    Bytes tooSmall = WmfBuilder(100, 100, 96).Record(0x041B, {1, 1, 0, 0}).Finish();
    tooSmall[40] = 2;
    Bytes emfZeroSize = EmfBuilder().Record(43, {0, 0, 1, 1}).Finish();
    emfZeroSize[92] = 0;
    const Bytes emfPlusOnly = EmfBuilder().Record(70, {8, 0x2B464D45, 0}).Finish();
    Bytes plain = WmfBuilder(100, 100, 96).Record(0x041B, {1, 1, 0, 0}).Finish();
    plain.erase(plain.begin(), plain.begin() + 22);
    const Bytes cases[] = {
        beyondEnd,
        tooSmall,
        emfZeroSize,
        emfPlusOnly,
        plain,  // a plain WMF that never sets its window has no size
        WmfBuilder(30000, 30000, 10).Finish(),
        WmfBuilder(100, 100, 0).Finish(),
        WmfBuilder(100, 100, 96).Record(0x0324, {1000, 0, 0, 5, 5}).Finish(),
        EmfBuilder().Record(37, {0x00100000}).Finish(),
        EmfBuilder().Record(8, {0, 0, 0, 0, 0x40000000, 0}).Finish(),
        EmfBuilder()
            .Record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0xFFFFFF, 76, 0, 0, 0, 0, 0, 0})
            .Finish(),
        Bytes(10, 0),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        try {
            TMetafile metafile = LoadMetafile(cases[i]);
            TBitmap bitmap = Filled(metafile.Width(), metafile.Height(), clWhite);
            bitmap.Canvas().Draw(0, 0, metafile);
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Metafile is not valid", 0), 0u)
                << "case " << i << ": " << error.what();
        }
    }
}

// Real files from the wild, damaged ones included: each undamaged one loads and draws; a
// damaged one draws or is refused with EInvalidGraphic; anything else (another exception,
// a crash) fails.
TEST(Metafile, EveryCorpusFileDrawsOrIsRefused) {
    int refused = 0;
    for (const char* folder : {"wmf-corpus", "emf-corpus"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(test::FixturePath(folder))) {
            const auto extension = entry.path().extension();
            if (extension != ".wmf" && extension != ".emf") {
                continue;
            }
            // text.wmf has no placeable header and sets no window extent: it has no size to
            // be drawn at.
            const bool mayBeRefused = entry.path().parent_path().filename() == "corrupted" ||
                                      entry.path().filename() == "text.wmf";
            try {
                TMetafile metafile;
                metafile.LoadFromFile(entry.path().string());
                test::DrawnOnWhite(metafile);
            } catch (const EInvalidGraphic& error) {
                EXPECT_TRUE(mayBeRefused) << entry.path() << ": " << error.what();
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0) << "no damaged file was refused";
}

}  // namespace
}  // namespace pixmoor
