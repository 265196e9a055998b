/*
 * Checks what a PictureFormatsScope registers while it lives: GIF right after the platform's
 * formats, JPEG later, the clipboard formats and the graphic filter built from them, all removed
 * when the last live scope ends. Extensions turns the registered formats into "extension
 * description" strings so whole lists can be compared. Other tests load GIF and JPEG files through
 * TPicture, LoadGifSource and LoadSourceBitmap, check that documents made under a scope still
 * convert to bitmaps after it ends, and that the display depth is read once, when the scope
 * starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/PictureFormats.h"
#include "app/core/SourceLoading.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFClipboard.h"
#include "gif/render/GIFPalettes.h"
#include "jpeg/JPEGImage.h"
#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/Exceptions.h"
#include "platform/FileFormats.h"
#include "platform/Picture.h"
#include "platform/PlatformFormats.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

using test::FixturePath;

std::vector<std::string> Extensions() {
    std::vector<std::string> extensions;
    for (const TFileFormat& format : RegisteredFileFormats()) {
        extensions.push_back(format.Extension + " " + format.Description);
    }
    return extensions;
}

TEST(GIFRegistration, ComesRightAfterThePlatformFormatsOnceAndLeavesAtShutdown) {
    // The platform formats are registered alone just to record their list, then removed, so the
    // expected list is that list followed by GIF's entry.
    RegisterPlatformFormats();
    std::vector<std::string> expected = Extensions();
    UnregisterPlatformFormats();
    expected.push_back("gif GIF Image");
    {
        const PictureFormatsScope formats;
        const std::vector<std::string> registered = Extensions();
        // Guards the slice below from reading past the end of the registered list.
        ASSERT_GE(registered.size(), expected.size());
        // Later formats (JPEG) follow; the platform's and GIF's come first, each once.
        EXPECT_EQ(std::vector<std::string>(
                      registered.begin(),
                      registered.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        EXPECT_EQ(std::count(registered.begin(), registered.end(), "gif GIF Image"), 1);
        // The class found for GIF is the picture class of the scope's own layers.
        EXPECT_EQ(FindGraphicClass("GIF"), &formats.GIFLayers()->PictureClass());
    }
    EXPECT_EQ(FindGraphicClass("gif"), nullptr);
    EXPECT_TRUE(RegisteredFileFormats().empty());
}

// Registrations are process-wide: a second scope alive at the same time adds nothing and
// takes nothing away; the last one to go takes every format, clipboard formats included.
TEST(GIFRegistration, OnlyTheFirstOfSeveralScopesRegistersAndOnlyTheLastUnregisters) {
    // Held by pointer so it can be destroyed at a chosen moment, after the inner scope has already
    // ended.
    auto first = std::make_unique<PictureFormatsScope>();
    const std::vector<std::string> once = Extensions();
    const std::string filter = GraphicFilter();
    {
        const PictureFormatsScope second;
        EXPECT_EQ(Extensions(), once);
        EXPECT_EQ(GraphicFilter(), filter);
        // Both scopes hand out the same layers, since only the first registered anything.
        EXPECT_EQ(second.GIFLayers(), first->GIFLayers());
    }
    EXPECT_EQ(Extensions(), once);
    EXPECT_EQ(FindClipboardGraphicClass(GIFClipboardFormat()), &first->GIFLayers()->PictureClass());
    EXPECT_EQ(FindClipboardGraphicClass(CF_BITMAP), &TBitmap::Class);
    first.reset();
    EXPECT_TRUE(RegisteredFileFormats().empty());
    EXPECT_EQ(FindClipboardGraphicClass(GIFClipboardFormat()), nullptr);
    EXPECT_EQ(FindClipboardGraphicClass(CF_BITMAP), nullptr);
}

// Lookups and the filter run from the latest registration back, so GIF comes just
// before the platform's last format, bitmaps.
TEST(GIFRegistration, FilterListsGifBeforeThePlatformFormats) {
    const PictureFormatsScope formats;
    const std::string filter = GraphicFilter();
    EXPECT_TRUE(filter.starts_with("All (")) << filter;
    // In the "All" list, *.gif standing right before *.bmp shows GIF next to the platform's last
    // format.
    EXPECT_NE(filter.find("*.gif;*.bmp"), std::string::npos) << filter;
    EXPECT_NE(filter.find("|GIF Image (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp"), std::string::npos)
        << filter;
}

TEST(GIFRegistration, PictureHolderOpensGifInAnyCaseUntilShutdown) {
    const test::TempDir folder;
    const std::filesystem::path capitals = folder.File("FACE.GIF");
    // An upper-case name checks that the extension is matched whatever its case.
    std::filesystem::copy_file(FixturePath("wuffs/pjw-thumbnail.gif"), capitals);
    TPicture picture;
    TPicture copy;
    {
        const PictureFormatsScope formats;
        picture.LoadFromFile(capitals.string());
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), "TGIFImage");
        EXPECT_GT(picture.Width(), 0);
        // The copy is made inside the scope, so it also holds a document made with layers.
        copy.Assign(picture);
    }
    try {
        TPicture after;
        after.LoadFromFile(capitals.string());
        FAIL() << "loaded a GIF after shutdown";
    } catch (const EInvalidGraphic& error) {
        // The message repeats the extension as the file name wrote it.
        EXPECT_STREQ(error.what(), "Unknown picture file extension (.GIF)");
    }
    // Documents keep the layers they were made with, copies in a picture holder too.
    for (const TPicture* holder : {&picture, &copy}) {
        TBitmap bitmap;
        // Converting after shutdown still works, because each document keeps its own layers.
        bitmap.Assign(*holder->Graphic());
        EXPECT_EQ(bitmap.Width(), picture.Width());
    }
    // One made without layers cannot become a bitmap.
    const std::unique_ptr<TGIFImage> unwired = NewGIFDocument();
    // Taking another document's contents does not give this one layers.
    unwired->Assign(*picture.Graphic());
    TBitmap bitmap;
    EXPECT_THROW(bitmap.Assign(*unwired), EInvalidGraphicOperation);
}

// A palette display shows in whether documents dither when only a palette display asks
// for it.
TEST(GIFRegistration, PaletteDisplayIsSampledFromTheDisplayDepth) {
    for (const auto& [depth, expected] : std::vector<std::pair<int, bool>>{
             {1, true}, {8, true}, {9, false}, {16, false}, {32, false}}) {
        SCOPED_TRACE(depth);
        SetDisplayDepth(depth);
        const PictureFormatsScope formats;
        SetDisplayDepth(24);  // sampled once: later changes do not count
        const std::unique_ptr<TGIFImage> document = NewGIFDocument();
        document->PaintOptions = soDither | soAutoDither;
        // Dithering is active only where the depth sampled at scope start was a palette depth.
        EXPECT_EQ(DitherActive(*document), expected);
    }
}

TEST(LoadGifSource, GivesTheScreenBitmapAndTellsWhetherAnyFrameIsTransparent) {
    struct Case {
        const char* File;
        bool Transparent;
    };
    const PictureFormatsScope formats;
    for (const Case& c : std::vector<Case>{{"wuffs/artificial-gif/transparent-index.gif", true},
                                           {"wuffs/pjw-thumbnail.gif", false}}) {
        SCOPED_TRACE(c.File);
        TBitmap bitmap;
        TSourceReport report;
        EXPECT_TRUE(LoadGifSource(bitmap, FixturePath(c.File).string(), &report));
        EXPECT_EQ(report.GifTransparent, c.Transparent);
        TGIFImage document;
        document.LoadFromFile(FixturePath(c.File).string());
        // The bitmap has the GIF's logical screen size.
        EXPECT_EQ(bitmap.Width(), document.LogicalWidth());
        EXPECT_EQ(bitmap.Height(), document.LogicalHeight());
    }
}

TEST(LoadGifSource, SourceLoadingTakesGifByItsKeyAndOthersLeaveTransparencyAlone) {
    const PictureFormatsScope formats;
    TBitmap bitmap;
    TSourceReport gif;
    EXPECT_TRUE(LoadSourceBitmap(
        bitmap, FixturePath("wuffs/artificial-gif/transparent-index.gif").string(), &gif));
    EXPECT_EQ(gif.GifTransparent, true);
    TSourceReport bmp;
    EXPECT_TRUE(LoadSourceBitmap(bitmap, FixturePath("wuffs/hat.bmp").string(), &bmp));
    // For a non-GIF source the report leaves GifTransparent empty rather than false.
    EXPECT_FALSE(bmp.GifTransparent.has_value());
}

TEST(JPEGImage, IsRegisteredAfterThePlatformFormatsAndLoadsAsASource) {
    auto formats = std::make_unique<PictureFormatsScope>();
    const std::vector<TFileFormat>& registered = RegisteredFileFormats();
    // Gives a format's index, or the list's size when no format has that extension.
    auto position = [&](const std::string& extension) {
        return std::find_if(
                   registered.begin(), registered.end(),
                   [&](const TFileFormat& format) { return format.Extension == extension; }) -
               registered.begin();
    };
    EXPECT_LT(position("bmp"), position("jpeg"));
    // jpg is registered directly after jpeg, with the same description.
    EXPECT_EQ(position("jpeg") + 1, position("jpg"));
    // Guards the indexing below against a missing jpg entry.
    ASSERT_LT(position("jpg"), static_cast<std::ptrdiff_t>(registered.size()));
    EXPECT_EQ(registered[position("jpg")].Description, "JPEG Image File");
    EXPECT_EQ(registered[position("jpeg")].Description, "JPEG Image File");
    EXPECT_EQ(FindGraphicClass("JPG"), &TJPEGImage::Class);

    const test::TempDir folder;
    // A mixed-case extension, matched like the GIF one above.
    const std::filesystem::path face = folder.File("face.Jpeg");
    std::filesystem::copy_file(FixturePath("wuffs/hat.jpeg"), face);
    TPicture picture;
    picture.LoadFromFile(face.string());
    EXPECT_EQ(picture.Graphic()->ClassName(), "TJPEGImage");
    TBitmap working;
    ASSERT_TRUE(LoadSourceBitmap(working, face.string()));
    EXPECT_EQ(working.Width(), 90);
    EXPECT_EQ(working.Height(), 112);

    // Ending the scope removes JPEG along with the rest.
    formats.reset();
    EXPECT_EQ(FindGraphicClass("jpeg"), nullptr);
    EXPECT_EQ(FindGraphicClass("jpg"), nullptr);
}

}  // namespace
}  // namespace pixmoor
