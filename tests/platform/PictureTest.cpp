/*
 * Tests the file-format registry behind TPicture. Graphic classes are found by extension
 * regardless of case, the newest registration wins, and unregistering uncovers older ones. The
 * open-dialog filter lists formats newest first, and a picture that fails to load keeps its
 * graphic. TOtherGraphic is a second class to register beside TBitmap, and the fixture begins and
 * ends each test with only the platform formats registered.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/FileFormats.h"
#include "platform/Picture.h"
#include "platform/PlatformFormats.h"
#include "platform/icon/Icon.h"
#include "platform/metafile/Metafile.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// A second graphic class, to see which registration wins.
class TOtherGraphic : public TBitmap {
public:
    static const TGraphicClass Class;
    std::string_view ClassName() const override { return "TOtherGraphic"; }
    const TGraphicClass& GraphicClass() const override { return Class; }
};
// The class record pairs a name with a factory that makes a fresh TOtherGraphic.
const TGraphicClass TOtherGraphic::Class{"TOtherGraphic", []() -> std::unique_ptr<TGraphic> {
                                             return std::make_unique<TOtherGraphic>();
                                         }};

// Every test starts from the platform's registrations and leaves them so.
class PictureRegistry : public testing::Test {
protected:
    void SetUp() override { RegisterPlatformFormats(); }
    // TOtherGraphic is removed first, so no test leaves it registered for the next one.
    void TearDown() override {
        UnregisterGraphicClass(TOtherGraphic::Class);
        UnregisterPlatformFormats();
    }
};

TEST_F(PictureRegistry, LooksUpFromTheLatestRegistrationInAnyCase) {
    EXPECT_EQ(FindGraphicClass("BMP"), &TBitmap::Class);
    // Registered extensions are stored in lower case, and this registration now hides TBitmap's
    // bmp.
    RegisterFileFormat("Bmp", "Other bitmaps", TOtherGraphic::Class);
    EXPECT_EQ(RegisteredFileFormats().back().Extension, "bmp");
    EXPECT_EQ(FindGraphicClass("bmp"), &TOtherGraphic::Class);
    UnregisterGraphicClass(TOtherGraphic::Class);
    // Removing the class drops its entry, so TBitmap's earlier one is found again. gif was never
    // registered.
    EXPECT_EQ(FindGraphicClass("bmp"), &TBitmap::Class);
    EXPECT_EQ(FindGraphicClass("gif"), nullptr);
}

TEST_F(PictureRegistry, PlatformFormatsAreRegisteredInTheirOrder) {
    const std::vector<TFileFormat>& formats = RegisteredFileFormats();
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_EQ(formats[0].Extension, "wmf");
    EXPECT_EQ(formats[0].Description, "Metafiles");
    EXPECT_EQ(formats[1].Extension, "emf");
    EXPECT_EQ(formats[1].Description, "Enhanced Metafiles");
    EXPECT_EQ(formats[2].Extension, "ico");
    EXPECT_EQ(formats[2].Description, "Icons");
    EXPECT_EQ(formats[3].Extension, "bmp");
    EXPECT_EQ(FindGraphicClass("WMF"), &TMetafile::Class);
    EXPECT_EQ(FindGraphicClass("emf"), &TMetafile::Class);
    EXPECT_EQ(FindGraphicClass("ico"), &TIcon::Class);
    UnregisterPlatformFormats();
    EXPECT_TRUE(RegisteredFileFormats().empty());
}

TEST_F(PictureRegistry, FilterListsTheFormatsBackwardsAfterAnAllEntry) {
    RegisterFileFormat("oth", "Others", TOtherGraphic::Class);
    // The All entry joins every pattern. Each format then follows as "Description (*.ext)|*.ext",
    // newest first.
    EXPECT_EQ(GraphicFilter(),
              "All (*.oth;*.bmp;*.ico;*.emf;*.wmf)|*.oth;*.bmp;*.ico;*.emf;*.wmf|"
              "Others (*.oth)|*.oth|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
              "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

TEST_F(PictureRegistry, PictureLoadsByExtensionAndKeepsItsGraphicOnFailure) {
    const test::TempDir folder;
    const std::string upper = folder.File("HAT.BMP").string();
    std::filesystem::copy_file(test::FixturePath("wuffs/hat.bmp"), upper);
    TPicture picture;
    picture.LoadFromFile(upper);
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    const int width = picture.Width();
    EXPECT_GT(width, 0);

    try {
        // face.tiff does not exist, so this refusal comes from the extension alone, before any
        // file is opened.
        picture.LoadFromFile(folder.File("face.tiff").string());
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_STREQ(error.what(), "Unknown picture file extension (.tiff)");
    }
    EXPECT_THROW(picture.LoadFromFile(folder.File("missing.bmp").string()), EFOpenError);
    // Neither failure replaced the hat bitmap.
    EXPECT_EQ(picture.Width(), width);
}

TEST(Persistent, AssigningUnrelatedClassesNamesBoth) {
    TBitmap bitmap;
    TPicture picture;
    try {
        bitmap.Assign(picture);
        FAIL();
    } catch (const EConvertError& error) {
        // Assigning between unrelated classes raises EConvertError, naming the source class and
        // then the target.
        EXPECT_STREQ(error.what(), "Cannot assign a TPicture to a TBitmap");
    }
}

}  // namespace
}  // namespace pixmoor
