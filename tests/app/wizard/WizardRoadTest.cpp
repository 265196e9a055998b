// The wizard driven as a user drives it, offscreen: pages walked with its buttons, the
// dialogs answered by script, the settings in a folder of the test's own. What it saves is
// read back by libjpeg and giflib.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QUrl>
#include <csignal>
#include <fstream>
#include <memory>
#include <numeric>

#include "app/controls/Controls.h"
#include "app/controls/Edit.h"
#include "app/controls/ImageControl.h"
#include "app/controls/UpDown.h"
#include "app/core/Conversion.h"
#include "app/core/GifAlpha.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/MainForm.h"
#include "platform/AlphaBlend.h"
#include "platform/Bitmap.h"
#include "tests/app/WizardTestSupport.h"
#include "tests/app/wizard/LibjpegDecode.h"
#include "tests/app/wizard/WizardFixture.h"
#include "tests/gif/model/GiflibDecode.h"
#include "tests/support/OtherDecoders.h"

namespace pixmoor {
namespace {

using test::FixturePath;

std::string Fixture(const std::string& relative) {
    return FixturePath(relative).string();
}

// The pixels the avatar's GIF makes clear by the avatar's own alpha or transparency.
int GifClearPixels(const TBitmap& avatar) {
    int clear = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            clear += IsGifClear(avatar, x, y) ? 1 : 0;
        }
    }
    return clear;
}

// Writes a bitmap of the given size whose every pixel differs from its neighbours.
std::string WriteSampleBitmap(const test::TempDir& folder, const std::string& name, int width,
                              int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y,
                            RGB(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                static_cast<std::uint8_t>(x + y)));
        }
    }
    const std::string path = folder.File(name).string();
    bitmap.SaveToFile(path);
    return path;
}

// While alive, a file may grow to `bytes` and no further: a write past it fails halfway
// (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The mean difference per channel between a decoded picture (red, green, blue bytes) and
// the avatar; the largest part of it JPEG or palette loss.
double MeanDifference(const std::vector<std::uint8_t>& rgb, const TBitmap& avatar) {
    double sum = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * avatar.Width() + x) * 3];
            const TColor c = avatar.Pixel(x, y);
            sum += std::abs(p[0] - GetRValue(c)) + std::abs(p[1] - GetGValue(c)) +
                   std::abs(p[2] - GetBValue(c));
        }
    }
    return sum / (3.0 * avatar.Width() * avatar.Height());
}

struct GifAvatar {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;  // transparent pixels as the avatar's transparent colour
    std::vector<std::uint8_t> Colors;
    int TransparentPixels = 0;
};

// giflib's reading of a one-frame GIF, its transparent pixels painted in `clear`.
GifAvatar ReadGifAvatar(const std::filesystem::path& file, TColor clear) {
    const std::optional<test::GiflibFile> gif = test::GiflibDecodeFile(test::FileBytes(file));
    EXPECT_TRUE(gif.has_value()) << "giflib refuses " << file;
    EXPECT_EQ(gif->Frames.size(), 1u);
    if (!gif || gif->Frames.size() != 1) {
        return {};
    }
    const test::GiflibFrame& frame = gif->Frames[0];
    int transparentIndex = -1;
    for (const test::GiflibExtensionBlock& block : frame.Extensions) {
        if (block.Function == 0xF9 && (block.Bytes[0] & 1) != 0) {
            transparentIndex = block.Bytes[3];
        }
    }
    GifAvatar result{frame.Width, frame.Height, {}, frame.LocalColors, 0};
    if (result.Colors.empty()) {
        result.Colors = gif->GlobalColors;
    }
    for (const std::uint8_t index : frame.Pixels) {
        if (index == transparentIndex) {
            ++result.TransparentPixels;
            result.Rgb.insert(result.Rgb.end(),
                              {GetRValue(clear), GetGValue(clear), GetBValue(clear)});
        } else {
            result.Rgb.insert(result.Rgb.end(), result.Colors.begin() + index * 3,
                              result.Colors.begin() + index * 3 + 3);
        }
    }
    return result;
}

int CountPixels(const TBitmap& avatar, TColor colour) {
    int count = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            count += avatar.Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

struct RoadCase {
    std::string source;
    int width, height;  // of the avatar
    bool gif;
    bool transparent;
    // JPEG keeps colour at half resolution: a tiny picture of pure reds beside pure blues
    // loses more than a photo does.
    double jpegLoss = 6.0;
};

// The pixels of an avatar with alpha that a GIF makes clear: those below half opaque.
int HalfClearPixels(const TBitmap& avatar) {
    int clear = 0;
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            clear += avatar.ScanLine(y)[x * 4 + 3] < 128;
        }
    }
    return clear;
}

TEST_F(Wizard, EverySourceTypeBecomesAJpegAndAGifAvatar) {
    const RoadCase cases[] = {
        {Fixture("wuffs/hat.bmp"), 82, 102, false, false},
        {test::OwnFixturePath("icon-32bit-sizes.ico").string(), 48, 48, false, false},
        {Fixture("metafiles/shapes.wmf"), 102, 75, false, false},
        {Fixture("metafiles/shapes.emf"), 102, 75, false, false},
        {Fixture("wuffs/hat.jpeg"), 82, 102, false, false},
        {Fixture("wuffs/hat.gif"), 82, 102, true, false},
        {Fixture("wuffs/artificial-gif/transparent-index.gif"), 4, 2, true, true, 16.0},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string& source = c.source;
        Open();
        Convert(source);
        ASSERT_EQ(Page(), 2);
        EXPECT_TRUE(dialogs.Errors.empty());
        EXPECT_EQ(Image1().size(), QSize(c.width, c.height)) << "shown one to one";
        TConversionProgress silent;
        const std::unique_ptr<TBitmap> expected = ConvertSource(source, 102, 102, silent);
        ASSERT_EQ(Avatar().Width(), c.width);
        ASSERT_EQ(Avatar().Height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(Avatar().Pixel(x, y), expected->Pixel(x, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(Transparent().isHidden(), !c.gif);
        EXPECT_EQ(Transparent().isChecked(), c.transparent);
        EXPECT_EQ(Image1().Transparent(), c.transparent);
        EXPECT_EQ(Stored(SettingsLoad), std::filesystem::path(source).parent_path().string() + "/");

        const std::filesystem::path jpeg = folder.File("avatar.jpg");
        SaveAs(jpeg.string());
        const std::optional<test::LibjpegPicture> decoded = test::LibjpegDecode(jpeg);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Width, c.width);
        EXPECT_EQ(decoded->Height, c.height);
        // An avatar with alpha (the 32-bit icon's) is shown on white in a JPEG.
        EXPECT_LT(MeanDifference(decoded->Rgb, Flattened(Avatar(), clWhite)), c.jpegLoss);
        EXPECT_FALSE(NextButton().isEnabled()) << "Save waits for a change";

        const std::filesystem::path gif = folder.File("avatar.GIF");
        Click("btnPrev");
        Click("btnNext");  // converts again, which enables Save
        SaveAs(gif.string());
        const TColor clear = Avatar().Pixel(0, c.height - 1);
        const GifAvatar written = ReadGifAvatar(gif, clear);
        EXPECT_EQ(written.Width, c.width);
        EXPECT_EQ(written.Height, c.height);
        EXPECT_LT(MeanDifference(written.Rgb, Avatar()), 6.0);
        EXPECT_EQ(written.TransparentPixels, Avatar().AlphaFormat() == TAlphaFormat::afDefined
                                                 ? HalfClearPixels(Avatar())
                                             : c.transparent ? CountPixels(Avatar(), clear)
                                                             : 0);
        EXPECT_TRUE(dialogs.Errors.empty());
        EXPECT_EQ(Stored(SettingsSave), folder.Path().string() + "/");
    }
}

// The save dialog takes .png and .webp; a source with alpha keeps it in both, as libpng and
// libwebp read the files.
TEST_F(Wizard, SavesPngAndWebpAvatarsWithTheSourcesAlpha) {
    Convert(test::OwnFixturePath("alpha-garbage-24x24.png").string());
    ASSERT_EQ(Page(), 2);
    ASSERT_EQ(Avatar().AlphaFormat(), TAlphaFormat::afDefined);
    SaveAs(folder.File("avatar.png").string());
    Click("btnPrev");
    Click("btnNext");  // converts again, which enables Save
    SaveAs(folder.File("avatar.webp").string());
    EXPECT_TRUE(dialogs.Errors.empty());
    const test::TOtherDecoding png =
        test::DecodeWithLibpng(test::FileBytes(folder.File("avatar.png")));
    const test::TOtherDecoding webp =
        test::DecodeWithLibwebp(test::FileBytes(folder.File("avatar.webp")));
    ASSERT_EQ(png.Width, Avatar().Width());
    ASSERT_EQ(webp.Width, Avatar().Width());
    for (int y = 0; y < Avatar().Height(); ++y) {
        for (int x = 0; x < Avatar().Width(); ++x) {
            const std::uint8_t* pixel = Avatar().ScanLine(y) + x * 4;
            EXPECT_EQ(png.Pixel(x, y)[3], pixel[3]) << x << "," << y;
            EXPECT_NEAR(webp.Pixel(x, y)[3], pixel[3], 2) << x << "," << y;
            if (pixel[3] == 255) {
                EXPECT_EQ(png.Pixel(x, y)[0], pixel[2]) << x << "," << y;
            }
        }
    }
}

// Up to 75 the avatar is reduced to the web colour cube and optimised; above it the
// octree chooses colours of the picture's own. The cube's lookup takes the level at or
// just above each channel's value, so it loses up to 47 levels per channel.
TEST_F(Wizard, TheSliderChoosesTheGifColoursAt75And76) {
    Convert(Fixture("wuffs/hat.bmp"));
    const auto onCube = [](std::uint8_t channel) { return channel % 0x33 == 0; };
    SaveAs(folder.File("cube.gif").string(), 75);
    const GifAvatar cube = ReadGifAvatar(folder.File("cube.gif"), clWhite);
    EXPECT_TRUE(std::all_of(cube.Colors.begin(), cube.Colors.end(), onCube));
    EXPECT_LT(MeanDifference(cube.Rgb, Avatar()), 30.0);

    Click("btnPrev");
    Click("btnNext");  // converts again, which enables Save
    SaveAs(folder.File("octree.gif").string(), 76);
    const GifAvatar octree = ReadGifAvatar(folder.File("octree.gif"), clWhite);
    EXPECT_FALSE(std::all_of(octree.Colors.begin(), octree.Colors.end(), onCube));
    EXPECT_LT(MeanDifference(octree.Rgb, Avatar()), MeanDifference(cube.Rgb, Avatar()));
    EXPECT_EQ(cube.TransparentPixels + octree.TransparentPixels, 0);
}

TEST_F(Wizard, SavingRefusesOtherTypesAndRemembersTheFolder) {
    Convert(Fixture("wuffs/hat.jpeg"));
    dialogs.Answers.push_back(std::nullopt);
    Click("btnNext");
    EXPECT_EQ(Stored(SettingsSave), "(unset)") << "cancelling changes nothing";
    EXPECT_TRUE(NextButton().isEnabled());

    for (const char* name : {"kitten.tiff", "avatar.bmp"}) {
        SaveAs(folder.File(name).string());
        EXPECT_FALSE(std::filesystem::exists(folder.File(name)));
    }
    EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{"\".TIFF\" Is not a supported file type",
                                                        "\".BMP\" Is not a supported file type"}));
    EXPECT_EQ(Stored(SettingsSave), folder.Path().string() + "/");
    EXPECT_TRUE(NextButton().isEnabled());

    // The next save dialog opens in that folder; .jpegs has the key .JPEG.
    SaveAs(folder.File("avatar.jpegs").string());
    ASSERT_EQ(dialogs.Dialogs.size(), 4u);
    EXPECT_EQ(dialogs.Dialogs.back().Title, "Save Avatar");
    EXPECT_EQ(dialogs.Dialogs.back().InitialDir, folder.Path().string() + "/");
    EXPECT_TRUE(test::LibjpegDecode(folder.File("avatar.jpegs")).has_value());
    EXPECT_FALSE(NextButton().isEnabled());
}

// The page tells the user to compress a file that came out too large and save it again:
// whatever shapes the saved file makes Save usable again after a save.
TEST_F(Wizard, ChangingWhatShapesTheFileEnablesSaveAgain) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the quality slider", [this] { Child<QSlider>("TrackBar1")->setValue(50); }},
        {"the size limit", [this] { test::TypeText(*Child<TEdit>("edtSizeLimit"), "4"); }},
        {"the filter", [this] { Trigger("pmnuSmoothShrinking"); }},
        {"the Transparent box", [this] { Transparent().click(); }},
    };
    Convert(Fixture("wuffs/hat.gif"));
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        SaveAs(folder.File("avatar.gif").string(), Child<QSlider>("TrackBar1")->value());
        ASSERT_FALSE(NextButton().isEnabled());
        change();
        EXPECT_TRUE(NextButton().isEnabled());
    }
    Child<QSlider>("TrackBar1")->setValue(50);
    EXPECT_EQ(Child<QLabel>("lblCompression")->text(), "Quality: 50%");
}

// A save that fails leaves whatever was at the chosen name as it was, shows the reason,
// keeps Save enabled and does not remember the folder.
TEST_F(Wizard, AFailedSaveKeepsTheOldFile) {
    Convert(Fixture("wuffs/hat.bmp"));
    const std::filesystem::path target = folder.File("avatar.jpg");
    std::ofstream(target) << "the avatar saved last week";
    {
        const FileSizeLimit limit(512);  // the avatar needs several kilobytes
        SaveAs(target.string());
    }
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_EQ(dialogs.Errors[0].rfind("Cannot create file \"" + target.string() + "\". ", 0), 0u)
        << dialogs.Errors[0];
    EXPECT_EQ(test::FileContents(target), "the avatar saved last week");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary file is left behind";
    EXPECT_TRUE(NextButton().isEnabled());
    EXPECT_EQ(Stored(SettingsSave), "(unset)");

    SaveAs(folder.File("no-such-folder/avatar.gif").string());
    EXPECT_EQ(dialogs.Errors.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("no-such-folder")));
}

TEST_F(Wizard, InvalidSourcesBeepAndStay) {
    std::ofstream(folder.File("garbage.bmp")) << "not a bitmap at all";
    std::filesystem::copy_file(FixturePath("wuffs/hat.jpeg"), folder.File("face.jpegx"));
    Convert(Fixture("wuffs/hat.bmp"));
    const struct {
        std::string path;
        bool gifBox;
        bool keepsPreview;  // refused by its key, before any trial load
    } cases[] = {
        {"", false, true},
        {folder.File("picture").string(), false, true},
        {folder.File("face.tiff").string(), false, true},
        {folder.File("face.jpegx").string(), false, false},
        {folder.File("missing.gif").string(), true, false},
        {folder.File("garbage.bmp").string(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Convert(Fixture("wuffs/hat.bmp"));
        Convert(c.path);
        EXPECT_EQ(Page(), 1);
        EXPECT_TRUE(ErrorLabelShown());
        EXPECT_EQ(Transparent().isHidden(), !c.gifBox);
        EXPECT_EQ(Image1().Picture().Graphic() != nullptr, c.keepsPreview);
        EXPECT_TRUE(Child<QProgressBar>("prbResize")->isHidden());
        Click("btnPrev");
        EXPECT_FALSE(ErrorLabelShown()) << "a page change hides the label";
    }
    EXPECT_TRUE(dialogs.Errors.empty());
    EXPECT_EQ(Stored(SettingsLoad), FixturePath("wuffs").string() + "/");
}

// A picture that loads but cannot become an avatar: the reason is shown and the wizard
// stays where it was.
TEST_F(Wizard, AFailedConversionShowsTheReasonAndStays) {
    const std::string thin = WriteSampleBitmap(folder, "thin.bmp", 510, 1);
    Convert(thin);
    EXPECT_EQ(Page(), 1);
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_NE(dialogs.Errors[0].find("102 x 0"), std::string::npos) << dialogs.Errors[0];
    EXPECT_FALSE(ErrorLabelShown());
    EXPECT_TRUE(Child<QProgressBar>("prbResize")->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Stored(SettingsLoad), "(unset)");
}

TEST_F(Wizard, TheProgressBarFollowsTheStagesAndKeepsTheLastMaximum) {
    const std::string source = WriteSampleBitmap(folder, "wide.bmp", 300, 200);
    std::vector<int> positions;
    QObject::connect(Child<QProgressBar>("prbResize"), &QProgressBar::valueChanged,
                     [&positions](int value) { positions.push_back(value); });
    std::vector<int> rows(68);
    std::iota(rows.begin(), rows.end(), 0);
    const auto expected = [&rows](std::vector<int> stages) {
        stages.insert(stages.end(), rows.begin() + 1, rows.end());
        return stages;
    };
    Convert(source);
    EXPECT_EQ(positions, expected({0, 1, 33, 50, 100, 0}));
    EXPECT_EQ(Image1().size(), QSize(102, 68));
    positions.clear();
    Convert(source);
    EXPECT_EQ(positions, expected({0, 1, 22, 33, 67, 0}));
    Click("btnPrev");
    Trigger("pmnuResetDefaults");
    EXPECT_EQ(Child<QProgressBar>("prbResize")->maximum(), 100);
}

// The conversion keeps the window alive, so commands arrive in the middle of it: a second
// Next, Prev, Browse or Reset Defaults is refused, and closing waits for the end.
TEST_F(Wizard, CommandsDuringAConversionAreRefusedAndClosingWaits) {
    const std::string source = WriteSampleBitmap(folder, "wide.bmp", 300, 200);
    bool interrupted = false;
    QObject::connect(Child<QProgressBar>("prbResize"), &QProgressBar::valueChanged, [&](int row) {
        // 300 x 200 into 80 x 102 gives 80 x 53: the resample's last row is 52.
        if (row == 10 && !interrupted && Child<QProgressBar>("prbResize")->maximum() == 52) {
            interrupted = true;
            Click("btnNext");
            Click("btnPrev");
            Click("btnBrowse");
            Trigger("pmnuResetDefaults");
            Click("btnExit");
        }
    });
    Child<QLineEdit>("edtMaxWidth")->setText("80");
    Convert(source);
    ASSERT_TRUE(interrupted);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Avatar().Width(), 80);
    EXPECT_TRUE(dialogs.Dialogs.empty());
    EXPECT_TRUE(form->isVisible()) << "the close waits for the conversion";
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, 0), 80) << "closing stored the limits";
}

// The Transparent box shows for GIF sources only, and so does its tick: a later source of
// another kind is neither shown nor saved transparent, and the box keeps its tick.
TEST_F(Wizard, TheTransparentTickAppliesOnlyWhereTheBoxShows) {
    const std::string others[] = {
        Fixture("wuffs/hat.bmp"),
        Fixture("wuffs/hat.jpeg"),
        Fixture("metafiles/shapes.wmf"),
        Fixture("metafiles/shapes.emf"),
        test::OwnFixturePath("icon-32bit-sizes.ico").string(),
    };
    for (const std::string& source : others) {
        SCOPED_TRACE(source);
        Convert(Fixture("wuffs/artificial-gif/transparent-index.gif"));
        ASSERT_TRUE(Image1().Transparent());
        ASSERT_TRUE(Transparent().isChecked());
        Convert(source);
        EXPECT_TRUE(Transparent().isHidden());
        EXPECT_TRUE(Transparent().isChecked()) << "the tick is kept for the next GIF source";
        EXPECT_FALSE(Image1().Transparent());
        EXPECT_FALSE(Avatar().Transparent());
        SaveAs(folder.File("avatar.gif").string());
        const TColor corner = Avatar().Pixel(0, Avatar().Height() - 1);
        EXPECT_EQ(ReadGifAvatar(folder.File("avatar.gif"), corner).TransparentPixels,
                  GifClearPixels(Avatar()))
            << "only what the source's own alpha clears";
    }

    // A GIF source shows the box again with its own transparency.
    Convert(Fixture("wuffs/hat.gif"));
    EXPECT_FALSE(Image1().Transparent());
    EXPECT_FALSE(Transparent().isChecked());
    Transparent().click();
    EXPECT_TRUE(Image1().Transparent());
    EXPECT_TRUE(Avatar().Transparent());

    Click("btnPrev");
    Trigger("pmnuResetDefaults");
    EXPECT_FALSE(Image1().Transparent());
    EXPECT_TRUE(Transparent().isHidden());
}

TEST_F(Wizard, BrowseStartsInTheLastSourceFolderWithThePathTyped) {
    Convert(Fixture("wuffs/hat.bmp"));
    Click("btnPrev");
    Child<QLineEdit>("edtImagePath")->setText("typed.bmp");
    dialogs.Answers.push_back(std::nullopt);
    Click("btnBrowse");
    EXPECT_EQ(Child<QLineEdit>("edtImagePath")->text(), "typed.bmp");
    dialogs.Answers.push_back(Fixture("wuffs/hat.gif"));
    Trigger("pmnuBrowse");
    EXPECT_EQ(Child<QLineEdit>("edtImagePath")->text().toStdString(), Fixture("wuffs/hat.gif"));
    ASSERT_EQ(dialogs.Dialogs.size(), 2u);
    for (const auto& shown : dialogs.Dialogs) {
        EXPECT_EQ(shown.Title, "Select Image to Resize");
        EXPECT_EQ(shown.InitialDir, FixturePath("wuffs").string() + "/");
        EXPECT_EQ(shown.FileName, "typed.bmp");
    }
}

TEST_F(Wizard, PagesChangeTheNextButton) {
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(Child<QPushButton>("btnPrev")->isEnabled());
    Click("btnNext");
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(Child<QPushButton>("btnPrev")->isEnabled());
    EXPECT_TRUE(NextButton().isEnabled()) << "also while the path is empty";
    Convert(Fixture("wuffs/hat.bmp"));
    EXPECT_EQ(NextButton().text(), "&Save");
    EXPECT_EQ(
        NextButton().toolTip(),
        "Save your Avatar to disk. Avatars should be saved as file type 'jpg', 'gif', 'png' or "
        "'webp'");
    EXPECT_EQ(HelpContext(NextButton()), 1028);
    EXPECT_TRUE(NextButton().isDefault()) << "Enter saves";
    Click("btnPrev");
    EXPECT_EQ(NextButton().text(), "&Next >>");
    EXPECT_EQ(NextButton().toolTip(), "Move to the next page");
    EXPECT_EQ(HelpContext(NextButton()), 1019);
}

// Each item of the select-image page's menu, found by the caption a user reads, does what
// the caption says.
TEST_F(Wizard, MenuItemsDoWhatTheirCaptionsSay) {
    const auto item = [this](const char* caption) -> QAction& {
        for (QAction* action : Child<QMenu>("PopupMenu1")->actions()) {
            if (action->text() == QLatin1String(caption)) {
                return *action;
            }
        }
        ADD_FAILURE() << "no menu item " << caption;
        return *Child<QAction>("pmnuExit");
    };
    Click("btnNext");
    item("Prev").trigger();
    EXPECT_EQ(Page(), 0);
    Click("btnNext");
    Child<QLineEdit>("edtImagePath")->setText(QString::fromStdString(FixturePath("wuffs/hat.bmp")));
    item("Next").trigger();
    EXPECT_EQ(Page(), 2);
    Click("btnPrev");

    dialogs.Answers.push_back(std::nullopt);
    item("Browse").trigger();
    ASSERT_EQ(dialogs.Dialogs.size(), 1U);
    EXPECT_EQ(dialogs.Dialogs.back().Title, "Select Image to Resize");

    Child<QLineEdit>("edtMaxWidth")->setText(QStringLiteral("40"));
    item("Reset &Defaults").trigger();
    EXPECT_EQ(Child<QLineEdit>("edtMaxWidth")->text(), QStringLiteral("102"));

    item("Help").trigger();
    EXPECT_EQ(help.Requests.size(), 1U);
    item("&About").trigger();
    EXPECT_EQ(dialogs.ModalForms, std::vector<std::string>{"AboutBox"});

    item("E&xit").trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Wizard, LimitEditsTakeWholeNumbersUpTo150) {
    auto* width = Child<TEdit>("edtMaxWidth");
    const struct {
        const char* typed;
        const char* left;
        int position;       // the last valid one for text the up-down cannot take
        const char* error;  // empty for none
    } cases[] = {
        {"200", "150", 150, ""},
        {"151", "150", 150, ""},
        {"40", "40", 40, ""},
        {" 60", " 60", 60, ""},
        {"0", "0", 60, ""},
        {"abc", "abc", 60, "'abc' is not a valid integer value"},
        {"", "", 60, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        dialogs.Errors.clear();
        width->setText(QString::fromLatin1(c.typed));
        emit width->Exited();
        EXPECT_EQ(width->text(), c.left) << c.typed;
        EXPECT_EQ(Child<TUpDown>("udWidth")->Position(), c.position) << c.typed;
        EXPECT_EQ(dialogs.Errors, std::string_view(c.error).empty()
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{c.error})
            << c.typed;
    }
    Child<TEdit>("edtMaxHeight")->setText("999");
    emit Child<TEdit>("edtMaxHeight")->Exited();
    EXPECT_EQ(Child<TUpDown>("udHeight")->Position(), 150);
}

TEST_F(Wizard, ResetDefaultsClearsThePageAndTheFolders) {
    Convert(Fixture("wuffs/artificial-gif/transparent-index.gif"));
    SaveAs(folder.File("a.gif").string());
    Click("btnPrev");
    Child<QLineEdit>("edtMaxWidth")->setText("60");
    Child<QLineEdit>("edtMaxHeight")->setText("70");
    Trigger("pmnuResetDefaults");
    EXPECT_EQ(Child<TUpDown>("udWidth")->Position(), 102);
    EXPECT_EQ(Child<TUpDown>("udHeight")->Position(), 102);
    EXPECT_EQ(Child<QLineEdit>("edtMaxWidth")->text(), "102");
    EXPECT_EQ(Child<QLineEdit>("edtImagePath")->text(), "");
    EXPECT_EQ(Image1().Picture().Graphic(), nullptr);
    EXPECT_EQ(Image1().size(), QSize(102, 102));
    EXPECT_TRUE(Image1().Proportional());
    EXPECT_FALSE(Image1().Stretch());
    EXPECT_EQ(Stored(SettingsLoad), "");
    EXPECT_EQ(Stored(SettingsSave), "");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsWidth, -5), -5) << "limits wait for the close";
}

struct StartCase {
    std::vector<std::string> stored;  // the values' lines in the settings file
    int width, height;
    const char* error;  // empty for none
};

std::string SettingsFileText(const std::vector<std::string>& values) {
    std::string text = "[General]\n";
    for (const std::string& value : values) {
        text += value + "\n";
    }
    return text;
}

TEST_F(Wizard, StartReadsTheStoredLimits) {
    const StartCase cases[] = {
        {{}, 102, 102, ""},
        {{"Width=80", "Height=120"}, 80, 120, ""},
        {{"Width=200", "Height=0"}, 150, 1, ""},
        {{"Height=-32768"}, 102, 1, ""},
        // Height is read first: when it fails, the width is not read at all.
        {{"Width=80", "Height=65536"}, 102, 102, "Range check error"},
        {{"Width=80", "Height=-32769"}, 102, 102, "Range check error"},
        {{"Width=eighty", "Height=120"}, 102, 120, "Invalid data type for 'Width'"},
    };
    for (const StartCase& c : cases) {
        const std::string text = SettingsFileText(c.stored);
        SCOPED_TRACE(text);
        settings.WriteFile(text);
        dialogs.Errors.clear();
        Open();
        EXPECT_EQ(Child<TUpDown>("udWidth")->Position(), c.width);
        EXPECT_EQ(Child<TUpDown>("udHeight")->Position(), c.height);
        EXPECT_EQ(dialogs.Errors, std::string_view(c.error).empty()
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{c.error});
        EXPECT_EQ(Page(), 0) << "the window opens all the same";
        EXPECT_EQ(Child<QLabel>("lblCompression")->text(), "Quality: 100%");
    }
}

TEST_F(Wizard, ClosingStoresTheLimitsForTheNextStart) {
    Child<QLineEdit>("edtMaxWidth")->setText("80");
    Child<QLineEdit>("edtMaxHeight")->setText("120");
    Click("btnExit");
    EXPECT_FALSE(form->isVisible());
    Open();
    EXPECT_EQ(Child<TUpDown>("udWidth")->Position(), 80);
    EXPECT_EQ(Child<TUpDown>("udHeight")->Position(), 120);

    settings.MakeUnwritable();
    form->close();
    EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"Failed to set data for 'Width'"});
    EXPECT_FALSE(form->isVisible()) << "the window closes all the same";
}

// A file dropped on the window, over any control, fills in its path and shows the
// select-image page; a drag of anything but one local file is refused.
TEST_F(Wizard, ADroppedFileBecomesTheSource) {
    const std::string photo = FixturePath("formats/photo.heic").string();
    auto drop = [this](QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    };
    Convert(Fixture("wuffs/hat.bmp"));
    ASSERT_EQ(Page(), 2);
    EXPECT_FALSE(drop(form.get(), {QUrl(QStringLiteral("https://example.org/face.png"))}));
    EXPECT_FALSE(drop(form.get(), {QUrl::fromLocalFile(QString::fromStdString(photo)),
                                   QUrl::fromLocalFile(QString::fromStdString(photo))}));
    EXPECT_EQ(Page(), 2) << "refused drags change nothing";

    for (const char* target : {"PageControl", "edtImagePath"}) {
        SCOPED_TRACE(target);
        Click("btnPrev");
        Click("btnPrev");
        ASSERT_EQ(Page(), 0);
        Child<QLineEdit>("edtImagePath")->clear();
        EXPECT_TRUE(drop(Child(target), {QUrl::fromLocalFile(QString::fromStdString(photo))}));
        EXPECT_EQ(Page(), 1);
        EXPECT_EQ(Child<QLineEdit>("edtImagePath")->text().toStdString(), photo);
        EXPECT_FALSE(Child<QLineEdit>("edtImagePath")->acceptDrops())
            << "the path field leaves dropped files to the window";
    }
    Click("btnNext");
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Avatar().Width(), 48) << "the dropped HEIC photo converts";
}

// The photo orientation item is stored and decides how the next photo is loaded.
TEST_F(Wizard, IgnorePhotoOrientationIsStored) {
    const std::string photo = FixturePath("formats/orientation-6.jpg").string();
    EXPECT_FALSE(Child<QAction>("pmnuIgnoreOrientation")->isChecked());
    Convert(photo);
    EXPECT_EQ(Avatar().Width(), 48) << "upright";
    Trigger("pmnuIgnoreOrientation");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsIgnoreOrientation, -1), 1);
    Convert(photo);
    EXPECT_EQ(Avatar().Width(), 32) << "as stored";
    Open();
    EXPECT_TRUE(Child<QAction>("pmnuIgnoreOrientation")->isChecked());
    Trigger("pmnuIgnoreOrientation");
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsIgnoreOrientation, -1), 0);
}

}  // namespace
}  // namespace pixmoor
