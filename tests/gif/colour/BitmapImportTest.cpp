#include <gtest/gtest.h>

#include <algorithm>

#include "ColourTestSupport.h"
#include "GIFTestDocuments.h"
#include "gif/colour/GIFImportLayer.h"
#include "gif/colour/TransparencyMask.h"
#include "gif/model/GIFException.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFHeader.h"
#include "gif/model/GIFTexts.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/Stream.h"
#include "platform/icon/Icon.h"
#include "platform/metafile/Metafile.h"
#include "tests/gif/model/RecordingRenderer.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FrameSpec;

class BitmapImport : public ::testing::Test {
protected:
    const std::shared_ptr<const TGIFLayers> m_importing = test::Importing();
};

constexpr TColor Teal = RGB(10, 130, 140);

// An indexed bitmap of the given format, palette and pixel indices (row by row).
TBitmap IndexedBitmap(TPixelFormat format, int width, int height,
                      std::vector<TPaletteEntry> palette,
                      const std::vector<std::uint8_t>& indices) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    bitmap.SetPalette(TPalette(std::move(palette)));
    bitmap.SetSize(width, height);
    const int bits = bitmap.BitsPerPixel();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        std::fill_n(row, bitmap.RowBytes(), 0);
        for (int x = 0; x < width; ++x) {
            const int value = indices[static_cast<std::size_t>(y * width + x)];
            const int bit = x * bits;
            row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | value << (8 - bits - bit % 8));
        }
    }
    return bitmap;
}

std::vector<TPaletteEntry> GreyRamp(int count) {
    std::vector<TPaletteEntry> entries;
    for (int index = 0; index < count; ++index) {
        const auto level = static_cast<std::uint8_t>(index * 255 / std::max(count - 1, 1));
        entries.push_back({level, level, static_cast<std::uint8_t>(255 - level), 0});
    }
    return entries;
}

// Every pixel shows the cube colour nearest to its own, and the table is the cube's 216
// colours followed by 40 black slots.
TEST_F(BitmapImport, TrueColourGoesToTheCubeWithItsFortyBlackEntries) {
    test::RenderLog log;
    TGIFImage document(test::RecordingLayers(log, std::make_unique<TGIFImportLayer>()));
    document.Assign(test::MakeBitmap24(2, 2, {clWhite, RGB(255, 0, 0), Teal, RGB(20, 30, 40)}));
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    const TGIFSubImage& frame = document.Frames().ItemAt(0);
    EXPECT_EQ(frame.FrameWidth(), 2);
    EXPECT_EQ(document.LogicalWidth(), 2);
    const std::vector<TColor> table = test::TableColors(frame.LocalColors());
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(std::count(table.begin() + 216, table.end(), clBlack), 40);
    // The cube lookup truncates each channel to a step of 51.
    const std::vector<TColor> shown{clWhite, RGB(255, 0, 0), RGB(0, 102, 102), clBlack};
    const std::vector<std::uint8_t> pixels = test::FramePixels(frame);
    for (std::size_t at = 0; at < shown.size(); ++at) {
        EXPECT_EQ(table[pixels[at]], shown[at]) << at;
    }
    EXPECT_EQ(frame.ControlExtension(), nullptr);
    // The reduced picture is handed to the renderer as the frame's rendering.
    EXPECT_NE(
        std::find(log.Notices.begin(), log.Notices.end(), test::RenderNotice{"adopted", &frame}),
        log.Notices.end());
    ASSERT_NE(log.Adopted, nullptr);
    EXPECT_EQ(log.Adopted->PixelFormat(), TPixelFormat::pf8bit);
}

// Indexed bitmaps keep their table and indices exactly, pixels packed in the high bits
// first; odd widths check the last, partly used byte of each row.
TEST_F(BitmapImport, IndexedBitmapsKeepTheirTablesAndIndices) {
    struct Case {
        TPixelFormat Format;
        int Colors;
        int Width;
    };
    for (const Case& c : {Case{TPixelFormat::pf8bit, 16, 5}, Case{TPixelFormat::pf4bit, 16, 5},
                          Case{TPixelFormat::pf1bit, 2, 11}}) {
        std::vector<std::uint8_t> indices;
        for (int at = 0; at < c.Width * 3; ++at) {
            indices.push_back(static_cast<std::uint8_t>((at * 7) % c.Colors));
        }
        TGIFImage document(m_importing);
        document.Assign(IndexedBitmap(c.Format, c.Width, 3, GreyRamp(c.Colors), indices));
        const TGIFSubImage& frame = document.Frames().ItemAt(0);
        EXPECT_EQ(test::FramePixels(frame), indices) << c.Colors;
        std::vector<TColor> expected;
        for (const TPaletteEntry& entry : GreyRamp(c.Colors)) {
            expected.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
        }
        EXPECT_EQ(test::TableColors(frame.LocalColors()), expected);
    }
}

// rkNone keeps the colours in order of first appearance, up to a full table.
TEST_F(BitmapImport, WithoutReductionTheTableHoldsAtMost256Colours) {
    for (const int colors : {256, 257}) {
        std::vector<TColor> pixels;
        for (int index = 0; index < colors; ++index) {
            pixels.push_back(RGB(index % 256, index / 256, 7));
        }
        TGIFImage document(m_importing);
        document.ReductionKind = TReductionKind::rkNone;
        const TBitmap bitmap = test::MakeBitmap24(colors, 1, pixels);
        if (colors == 257) {
            EXPECT_THROW(
                {
                    try {
                        document.Assign(bitmap);
                    } catch (const GIFException& error) {
                        EXPECT_STREQ(error.what(), giftexts::ColorTableOverflow);
                        throw;
                    }
                },
                GIFException);
            EXPECT_TRUE(document.IsEmpty());
            continue;
        }
        document.Assign(bitmap);
        const TGIFSubImage& frame = document.Frames().ItemAt(0);
        EXPECT_EQ(test::TableColors(frame.LocalColors()), pixels);
        for (int x = 0; x < colors; ++x) {
            EXPECT_EQ(frame.PixelData()[x], x);
        }
    }
}

// The bottom-left colour of a transparent bitmap becomes transparent, unless no pixel has
// the transparent colour.
TEST_F(BitmapImport, TransparentBitmaps) {
    struct Case {
        const char* Name;
        TReductionKind Kind;
        int Width;
        std::optional<TColor> FixedColor;
        bool Transparent;
    };
    for (const Case& c : {Case{"cube, three colours", TReductionKind::rkWebCube, 3, {}, true},
                          Case{"colour absent", TReductionKind::rkWebCube, 3, Teal, false}}) {
        std::vector<TColor> pixels;
        for (int x = 0; x < c.Width; ++x) {
            pixels.push_back(x < 3 ? std::vector<TColor>{clWhite, clBlack, RGB(255, 0, 0)}[x]
                                   : RGB(x, 1, 2));
        }
        pixels.push_back(RGB(255, 0, 0));  // the bottom-left pixel of the second row
        pixels.resize(static_cast<std::size_t>(c.Width) * 2, clWhite);
        TBitmap bitmap = test::MakeBitmap24(c.Width, 2, pixels);
        bitmap.SetTransparent(true);
        if (c.FixedColor) {
            bitmap.SetTransparentMode(TTransparentMode::tmFixed);
            bitmap.SetTransparentColor(*c.FixedColor);
        }
        TGIFImage document(m_importing);
        document.ReductionKind = c.Kind;
        document.Assign(bitmap);
        const TGIFSubImage& frame = document.Frames().ItemAt(0);
        const std::vector<TColor> table = test::TableColors(frame.LocalColors());
        EXPECT_EQ(frame.HasTransparency(), c.Transparent) << c.Name;
        if (!c.Transparent) {
            EXPECT_EQ(frame.ControlExtension(), nullptr) << c.Name;
            EXPECT_EQ(table.size(), 3u) << c.Name;
            continue;
        }
        // Compacted to white, red and black by use, then black once more as the
        // transparent entry; every red pixel carries it.
        ASSERT_NE(frame.ControlExtension(), nullptr);
        EXPECT_TRUE(frame.ControlExtension()->TransparentFlag());
        const std::uint8_t transparent = frame.ControlExtension()->TransparentIndex();
        EXPECT_EQ(transparent, 3);
        EXPECT_EQ(table, (std::vector<TColor>{clWhite, RGB(255, 0, 0), clBlack, clBlack}));
        EXPECT_EQ(test::FramePixels(frame), (std::vector<std::uint8_t>{0, 2, 3, 3, 0, 0}));
    }
}

// A table that is full after compaction still makes room for the transparent entry: the
// colour that the fewest visible pixels use gives way to its nearest neighbour. With an
// exact table that is the transparent colour itself, so no visible pixel changes.
TEST_F(BitmapImport, AFullTableMakesRoomForTransparency) {
    struct Case {
        const char* Name;
        TReductionKind Kind;
        int Width;
        int Height;
    };
    for (const Case& c : {Case{"exact, 256 colours", TReductionKind::rkNone, 128, 2},
                          Case{"octree, 4096 colours", TReductionKind::rkOctree, 64, 64}}) {
        std::vector<TColor> pixels;
        for (int i = 0; i < c.Width * c.Height; ++i) {
            pixels.push_back(RGB(static_cast<std::uint8_t>(i * 4),
                                 static_cast<std::uint8_t>(i / 16),
                                 static_cast<std::uint8_t>(i % 7 * 40)));
        }
        TBitmap bitmap = test::MakeBitmap24(c.Width, c.Height, pixels);
        bitmap.SetTransparent(true);
        const TColor clear = bitmap.Pixel(0, c.Height - 1);
        TGIFImage document(m_importing);
        document.ReductionKind = c.Kind;
        document.Assign(bitmap);
        const TGIFSubImage& frame = document.Frames().ItemAt(0);
        ASSERT_TRUE(frame.HasTransparency()) << c.Name;
        const std::uint8_t transparent = frame.ControlExtension()->TransparentIndex();
        EXPECT_EQ(transparent, 255) << c.Name;
        EXPECT_EQ(frame.LocalColors().Count(), 256) << c.Name;
        const std::vector<std::uint8_t> indices = test::FramePixels(frame);
        int largestError = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(indices[i] == transparent, pixels[i] == clear) << c.Name << " pixel " << i;
            if (indices[i] != transparent) {
                const TColor shown = frame.LocalColors().ColorAt(indices[i]);
                largestError =
                    std::max({largestError, std::abs(GetRValue(shown) - GetRValue(pixels[i])),
                              std::abs(GetGValue(shown) - GetGValue(pixels[i])),
                              std::abs(GetBValue(shown) - GetBValue(pixels[i]))});
            }
        }
        if (c.Kind == TReductionKind::rkNone) {
            EXPECT_EQ(largestError, 0) << "the visible colours stay exact";
        } else {
            EXPECT_LT(largestError, 64) << c.Name;
        }
    }
}

// With a full table the transparent entry takes the place of the entry that the fewest
// visible pixels use, and those pixels show the nearest other colour, wherever it lies
// in the table. Of entries that tie, the later one gives way: the table is sorted by use,
// so it is the rarer one overall.
TEST_F(BitmapImport, AFullTableGivesUpItsLeastVisibleEntry) {
    struct Case {
        const char* Name;
        std::vector<int> LeastVisible;  // one visible pixel each; every other entry has two
        int Freed;
        int Nearest;  // the freed entry's colour is one step from this entry's
    };
    for (const Case& c :
         {Case{"nearest colour after it", {100}, 100, 200},
          Case{"nearest colour before it", {200}, 200, 10}, Case{"a tie", {100, 150}, 150, 50}}) {
        SCOPED_TRACE(c.Name);
        // Entry k is red k and is used by 258 - k pixels, so the table is already in
        // order of use; its visible pixels come first, the rest are masked.
        std::vector<TColor> colors;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> masked;
        for (int k = 0; k < TGIFColorMap::MaxColors; ++k) {
            colors.push_back(k == c.Freed ? RGB(c.Nearest, 0, 1) : RGB(k, 0, 0));
            const int visible = std::ranges::count(c.LeastVisible, k) > 0 ? 1 : 2;
            for (int use = 0; use < 258 - k; ++use) {
                pixels.push_back(static_cast<std::uint8_t>(k));
                masked.push_back(use < visible ? 0 : 1);
            }
        }
        const int width = static_cast<int>(pixels.size());
        TGIFImage document(m_importing);
        TGIFSubImage& frame = test::AddFrame(document, {0, 0, width, 1, pixels, colors});
        ApplyTransparencyMask(frame, IndexedBitmap(TPixelFormat::pf8bit, width, 1,
                                                   {{0, 0, 0, 0}, {255, 255, 255, 0}}, masked));

        ASSERT_TRUE(frame.HasTransparency());
        const std::uint8_t transparent = frame.ControlExtension()->TransparentIndex();
        EXPECT_EQ(transparent, 255);
        const std::vector<std::uint8_t> indices = test::FramePixels(frame);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (masked[i] != 0) {
                ASSERT_EQ(indices[i], transparent) << "pixel " << i;
                continue;
            }
            const TColor expected = colors[pixels[i] == c.Freed ? c.Nearest : pixels[i]];
            ASSERT_EQ(frame.LocalColors().ColorAt(indices[i]), expected)
                << "pixel " << i << " of entry " << int{pixels[i]};
        }
    }
}

TEST_F(BitmapImport, EmptyBitmapGivesOneEmptyFrame) {
    TGIFImage document(m_importing);
    document.Assign(TBitmap());
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    EXPECT_TRUE(document.Frames().ItemAt(0).IsEmpty());
}

// An import offers no palette, so rkGivenPalette has nothing to reduce to.
TEST_F(BitmapImport, AReductionWithoutPaletteIsAnError) {
    TGIFImage document(m_importing);
    document.ReductionKind = TReductionKind::rkGivenPalette;
    try {
        document.Assign(test::MakeBitmap24(1, 1, {clWhite}));
        FAIL() << "no error";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), giftexts::ReductionGaveNoImage);
    }
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_EQ(document.LogicalWidth(), 0);
}

TEST_F(BitmapImport, ReportsConvertingEvery32RowsAndEndsAtZeroOnFailure) {
    TGIFImage document(m_importing);
    std::vector<test::ProgressReport> reports;
    test::RecordProgress(document, reports);
    document.Assign(test::RandomBitmap24(3, 70, 5));
    std::vector<int> percents;
    for (const test::ProgressReport& report : reports) {
        EXPECT_EQ(report.Message, giftexts::Converting);
        percents.push_back(report.Percent);
    }
    EXPECT_EQ(percents, (std::vector<int>{0, 0, 46, 91, 100}));
    EXPECT_EQ(reports.front().Stage, TProgressStage::psStarting);
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);

    reports.clear();
    document.ReductionKind = TReductionKind::rkNone;
    EXPECT_THROW(document.Assign(test::RandomBitmap24(300, 2, 5)), GIFException);
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports.back().Percent, 0);
}

// Frames keep what the import made; saving does not reduce again.
TEST_F(BitmapImport, LaterSettingsDoNotChangeTheSavedFile) {
    TGIFImage document(m_importing);
    document.Assign(test::RandomBitmap24(20, 10, 9));
    TMemoryStream before;
    document.SaveToStream(before);
    document.ReductionKind = TReductionKind::rkBlackWhite;
    document.DitherKind = TDitherKind::dkStucki;
    TMemoryStream after;
    document.SaveToStream(after);
    EXPECT_EQ(before.Bytes(), after.Bytes());
}

TEST_F(BitmapImport, AppendAndAssignRefuseWhatTheyCannotConvert) {
    TGIFImage document(m_importing);
    const TPicture picture;
    try {
        document.Add(picture);
        FAIL() << "no error";
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), giftexts::ObjectNotSupported);
    }
    const TGIFHeader header(nullptr);
    try {
        document.Assign(header);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "Cannot assign a TGIFHeader to a TGIFImage");
    }
    EXPECT_TRUE(document.IsEmpty());
    // A picture holder is taken by the graphic it holds; holding none, it gives an empty
    // frame.
    document.Assign(picture);
    ASSERT_EQ(document.Frames().ItemCount(), 1);
    EXPECT_TRUE(document.Frames().ItemAt(0).IsEmpty());
    EXPECT_EQ(document.Add(test::MakeBitmap24(2, 1, {clWhite, clBlack})), 1);
    EXPECT_EQ(document.Add(test::MakeBitmap24(1, 3, {clWhite, clBlack, clWhite})), 2);
    EXPECT_EQ(document.LogicalWidth(), 2);
    EXPECT_EQ(document.LogicalHeight(), 3);
}

// An icon's transparent corners and a metafile's unpainted background become transparent;
// what they paint stays opaque.
TEST_F(BitmapImport, IconsAndMetafilesBringTheirTransparency) {
    TIcon icon;
    icon.LoadFromFile(test::OwnFixturePath("icon-4bit.ico").string());
    TMetafile metafile;
    // This EMF leaves part of its area unpainted; the WMFs paint a white background.
    metafile.LoadFromFile(test::FixturePath("metafiles/shapes.emf").string());
    for (const TGraphic* graphic :
         {static_cast<const TGraphic*>(&icon), static_cast<const TGraphic*>(&metafile)}) {
        const std::string_view file = graphic->ClassName();
        TPicture picture;
        picture.SetGraphic(graphic);
        TGIFImage document(m_importing);
        document.Assign(picture);
        ASSERT_EQ(document.Frames().ItemCount(), 1) << file;
        const TGIFSubImage& frame = document.Frames().ItemAt(0);
        EXPECT_EQ(frame.FrameWidth(), picture.Width());
        ASSERT_TRUE(frame.HasTransparency()) << file;
        const std::vector<std::uint8_t> pixels = test::FramePixels(frame);
        const auto transparent = static_cast<std::size_t>(
            std::count(pixels.begin(), pixels.end(), frame.ControlExtension()->TransparentIndex()));
        EXPECT_GT(transparent, 0u) << file;
        EXPECT_LT(transparent, pixels.size()) << file;
    }
}

}  // namespace
}  // namespace pixmoor
