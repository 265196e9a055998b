// The preview page beyond the described wizard: the saved size under the slider, the
// avatar shown as saved, the byte limit and smooth shrinking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "app/controls/Edit.h"
#include "app/core/Conversion.h"
#include "tests/app/wizard/LibjpegDecode.h"
#include "tests/app/wizard/WizardFixture.h"
#include "tests/gif/model/GiflibDecode.h"

namespace pixmoor {
namespace {

// The bitmap fixture most of these tests convert.
std::string Hat() {
    return test::FixturePath("wuffs/hat.bmp").string();
}

// The pixels of the shown image that differ from the GIF file as giflib reads it; -1 when
// giflib cannot read it or the sizes differ.
int PixelsUnlikeFile(const QImage& shown, const std::filesystem::path& file) {
    // Only the first frame is compared, and only the pixels within its rectangle at its offset in
    // the shown image.
    const std::optional<test::GiflibFile> gif = test::GiflibDecodeFile(test::FileBytes(file));
    if (!gif.has_value() || shown.width() != gif->Width || shown.height() != gif->Height) {
        return -1;
    }
    const test::GiflibFrame& frame = gif->Frames.at(0);
    // A frame's own colour table, when it has one, takes the place of the global one.
    const std::vector<std::uint8_t>& table =
        frame.LocalColors.empty() ? gif->GlobalColors : frame.LocalColors;
    int differing = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            // Frame pixels are stored row by row, so row y starts at y times the frame width.
            const std::uint8_t index = frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x];
            const QRgb pixel = shown.pixel(frame.Left + x, frame.Top + y);
            // Each table entry is three bytes, compared as red, green and blue.
            const std::uint8_t* colour = &table[index * 3u];
            differing +=
                qRed(pixel) != colour[0] || qGreen(pixel) != colour[1] || qBlue(pixel) != colour[2]
                    ? 1
                    : 0;
        }
    }
    return differing;
}

// The label tells the sizes that saving then writes, at every quality.
TEST_F(Wizard, TheSavedSizeFollowsTheSlider) {
    // The label is read once per quality; the JPEG and the GIF saved at that quality must both
    // show their exact byte count in it.
    Convert(Hat());
    for (const int quality : {100, 76, 75, 30}) {
        Child<QSlider>("TrackBar1")->setValue(quality);
        QApplication::processEvents();
        const std::string label = Child<QLabel>("lblSavedSize")->text().toStdString();
        for (const char* extension : {".jpg", ".gif"}) {
            const std::filesystem::path file = folder.File(std::to_string(quality) + extension);
            // Leaving the preview page and coming back before each save lets SaveAs start from the
            // same place each time.
            Click("btnPrev");
            Click("btnNext");
            SaveAs(file.string(), quality);
            EXPECT_NE(label.find(Size(std::filesystem::file_size(file))), std::string::npos)
                << label << " for " << file;
        }
    }
}

// "Show as saved" shows what the saved file holds, as giflib reads it, and leaves the
// avatar that is saved as it was.
TEST_F(Wizard, ShowAsSavedShowsWhatTheFileHolds) {
    Convert(Hat());
    // Copy of the avatar before saving, to show afterwards that showing the saved file did not
    // change it.
    const TBitmap avatar = Avatar();
    SaveAs(folder.File("hat.gif").string(), 60);
    // The menu action and the check box stay in step: triggering one ticks the other, and clicking
    // the box below unticks the action.
    Trigger("pmnuShowAsSaved");
    QApplication::processEvents();
    EXPECT_TRUE(Child<QCheckBox>("chkShowAsSaved")->isChecked());
    ASSERT_TRUE(Image1().ShowsInstead());
    // Zero means every pixel matches the saved GIF; -1, an unreadable file or a size mismatch,
    // fails as well.
    EXPECT_EQ(PixelsUnlikeFile(Image1().ShownImage(), folder.File("hat.gif")), 0);
    EXPECT_EQ(Avatar().Pixel(10, 10), avatar.Pixel(10, 10)) << "the avatar itself is untouched";
    Child<QCheckBox>("chkShowAsSaved")->click();
    QApplication::processEvents();
    EXPECT_FALSE(Image1().ShowsInstead());
    EXPECT_FALSE(Child<QAction>("pmnuShowAsSaved")->isChecked());
}

TEST_F(Wizard, TheSizeLimitIsObeyedAndRemembered) {
    auto* limit = Child<TEdit>("edtSizeLimit");
    // The limit is counted in KiB: 3 becomes 3 times 1024 bytes at the file size check. Emitting
    // Exited commits the text, as leaving the field does.
    limit->setText("3");
    emit limit->Exited();
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsSizeLimit, 0), 3);
    Convert(Hat());
    SaveAs(folder.File("limited.jpg").string());
    EXPECT_LE(std::filesystem::file_size(folder.File("limited.jpg")), 3u * 1024);
    EXPECT_TRUE(dialogs.Errors.empty());

    // A new form reads the stored limit back into the field.
    Open();
    EXPECT_EQ(Child<TEdit>("edtSizeLimit")->text(), "3");
    Child<TEdit>("edtSizeLimit")->setText("lots");
    emit Child<TEdit>("edtSizeLimit")->Exited();
    EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"'lots' is not a valid integer value"});
    Child<TEdit>("edtSizeLimit")->setText("");
    emit Child<TEdit>("edtSizeLimit")->Exited();
    // The default of -1 shows that 0 was actually written, and 0 stands for no limit.
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsSizeLimit, -1), 0) << "empty: no limit";
}

// With a byte limit the label, "Show as saved" and the file agree on the encoding the limit
// picks, and the label says what the limit gave up.
TEST_F(Wizard, TheSizeLimitDecidesWhatIsShownAndSaved) {
    Convert(test::FixturePath("wuffs/harvesters.jpeg").string());
    // The limit is set without Exited, yet the label, the preview and the save all follow it.
    Child<TEdit>("edtSizeLimit")->setText("2");
    const std::filesystem::path file = folder.File("limited.gif");
    SaveAs(file.string(), 58);
    Child<QCheckBox>("chkShowAsSaved")->setChecked(true);
    QApplication::processEvents();
    const std::uintmax_t size = std::filesystem::file_size(file);
    EXPECT_LE(size, 2048u);
    const std::string label = Child<QLabel>("lblSavedSize")->text().toStdString();
    EXPECT_NE(label.find("GIF " + Size(size) + " ("), std::string::npos) << label;
    const std::size_t gif = label.find("GIF " + Size(size) + " (");
    // The GIF part of the label gives its colour count before the PNG part begins.
    EXPECT_LT(label.find(" colours), ", gif), label.find(", PNG ")) << label;
    EXPECT_TRUE(label.ends_with(") to fit 2048 bytes")) << label;
    const QLabel& sizes = *Child<QLabel>("lblSavedSize");
    // The label is at least as tall as its text needs at its width, so wrapped lines are not cut
    // off.
    EXPECT_GE(sizes.height(), sizes.heightForWidth(sizes.width())) << "the whole label shows";
    ASSERT_TRUE(Image1().ShowsInstead());
    EXPECT_EQ(PixelsUnlikeFile(Image1().ShownImage(), file), 0);

    // Clearing the limit removes the "to fit" part of the label.
    Child<TEdit>("edtSizeLimit")->setText("");
    QApplication::processEvents();
    EXPECT_EQ(Child<QLabel>("lblSavedSize")->text().toStdString().find("to fit"),
              std::string::npos);
}

TEST_F(Wizard, SmoothShrinkingIsUsedAndRemembered) {
    const std::string photo = test::FixturePath("wuffs/harvesters.jpeg").string();
    // After Next, the smooth shrinking menu action is triggered and its setting is stored as 1 at
    // once.
    Click("btnNext");
    Trigger("pmnuSmoothShrinking");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsSmooth, 0), 1);
    Convert(photo);
    TConversionProgress silent;
    // The same photo shrunk directly with the smooth filter to the 102 by 102 limits must match
    // the wizard's avatar; every seventh pixel in each direction is compared.
    const std::unique_ptr<TBitmap> smooth =
        ConvertSource(photo, 102, 102, silent, TShrinkFilter::Smooth);
    ASSERT_EQ(Avatar().Width(), smooth->Width());
    for (int y = 0; y < smooth->Height(); y += 7) {
        for (int x = 0; x < smooth->Width(); x += 7) {
            ASSERT_EQ(Avatar().Pixel(x, y), smooth->Pixel(x, y)) << x << "," << y;
        }
    }
    // A new form shows the stored setting as a ticked menu action.
    Open();
    EXPECT_TRUE(Child<QAction>("pmnuSmoothShrinking")->isChecked());
}

// A JPEG holds no alpha: the Background button, shown only for a source with alpha of its
// own, chooses what shows through, and the colour is remembered. A cancelled dialog keeps
// the colour.
TEST_F(Wizard, TheBackgroundButtonColoursAJpegUnderTheSourcesAlpha) {
    // Visibility is read at each call, after each conversion.
    const auto buttonShown = [this] { return Child<QToolButton>("btnBackground")->isVisible(); };
    Convert(test::FixturePath("wuffs/hat.jpeg").string());
    EXPECT_FALSE(buttonShown()) << "an opaque photo";
    Convert(test::FixturePath("wuffs/muybridge.gif").string());
    EXPECT_FALSE(buttonShown()) << "a GIF has the Transparent box instead";

    Convert(test::OwnFixturePath("alpha-garbage-24x24.png").string());
    ASSERT_TRUE(buttonShown());
    // The queued colour is what the colour dialog answers; the dialog's title shows the colour in
    // use before the choice, white before any choice.
    dialogs.Colors.push_back(RGB(0, 0, 255));
    Child<QToolButton>("btnBackground")->click();
    EXPECT_EQ(dialogs.ColorDialogs, std::vector<std::string>{"Background of a JPEG Avatar FFFFFF"});
    EXPECT_EQ(Stored(SettingsBackground), "0000FF");
    const std::filesystem::path file = folder.File("on-blue.jpg");
    SaveAs(file.string());
    const std::optional<test::LibjpegPicture> jpeg = test::LibjpegDecode(file);
    ASSERT_TRUE(jpeg.has_value());
    ASSERT_EQ(jpeg->Width, 24);
    // The decoded JPEG is three bytes per pixel, row by row, so channel 0 is red and 2 is blue.
    const auto channel = [&jpeg](int x, int y, int c) {
        return static_cast<int>(jpeg->Rgb[(static_cast<std::size_t>(y) * jpeg->Width + x) * 3 + c]);
    };
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{23, 23}}) {
        // The clear corners must come out blue, with red near 0 and blue near 255.
        EXPECT_LT(channel(x, y, 0), 12) << "clear corners show the background, not garbage";
        EXPECT_GT(channel(x, y, 2), 240);
    }
    EXPECT_NEAR(channel(12, 12, 0), 200, 12) << "the opaque disc keeps its colour";
    EXPECT_NEAR(channel(12, 12, 2), 20, 12);

    // After the form is rebuilt, the dialog opens with the stored blue; with no colour queued it
    // returns none and the stored colour stays.
    form.reset();
    Open();
    Convert(test::OwnFixturePath("alpha-garbage-24x24.png").string());
    Child<QToolButton>("btnBackground")->click();
    EXPECT_EQ(dialogs.ColorDialogs.back(), "Background of a JPEG Avatar 0000FF");
    EXPECT_EQ(Stored(SettingsBackground), "0000FF");
}

}  // namespace
}  // namespace pixmoor
