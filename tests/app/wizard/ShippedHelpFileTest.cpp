// The help file that ships with the program has a topic for every context number the
// wizard's forms carry, and its Save topic names every key an avatar is saved under.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <set>

#include "app/controls/Controls.h"
#include "app/core/AvatarFormats.h"
#include "app/core/SourceLoading.h"
#include "app/help/ApplicationHelp.h"
#include "app/help/HelpFile.h"
#include "app/help/HelpPopup.h"
#include "app/help/HelpViewer.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/WizardTexts.h"
#include "platform/FileFormats.h"
#include "platform/StringConvert.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

std::optional<THelpFile> ShippedHelpFile() {
    return THelpFile::Load(
        (std::filesystem::path(PIXMOOR_SOURCE_DIR) / "resources/pixmoor.hlp").string());
}

// Every context number a control, a menu item or a form carries, read from the live forms.
std::set<int> ContextNumbersOfTheForms() {
    std::set<int> numbers;
    const auto collect = [&numbers](const QObject& root) {
        for (const QObject* object : root.findChildren<QObject*>()) {
            numbers.insert(HelpContext(*object));
        }
        numbers.insert(HelpContext(root));
    };
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    TfrmMain form(dialogs, help);
    collect(form);
    // Next takes its Save number on the preview page, after a conversion.
    const test::TempDir folder;
    test::OpenPreviewPage(form, folder);
    EXPECT_EQ(form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentIndex(), 2);
    collect(form);
    // The Help item carries no number: it asks for its topic.
    form.findChild<QAction*>(QStringLiteral("Help1"))->trigger();
    for (const test::RecordingHelp::Request& request : help.Requests) {
        numbers.insert(request.Context);
    }
    const TAboutBox about(help, {});
    collect(about);
    numbers.erase(0);
    return numbers;
}

TEST(HelpFile, TheShippedFileHasATopicForEveryContextNumber) {
    const std::set<int> expected = {200,  260,  1001, 1002, 1003, 1007, 1015, 1017, 1018,
                                    1019, 1020, 1021, 1023, 1025, 1027, 1028, 1030, 1033,
                                    1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042};
    EXPECT_EQ(ContextNumbersOfTheForms(), expected);

    const std::optional<THelpFile> file = ShippedHelpFile();
    ASSERT_TRUE(file.has_value());
    for (const int context : expected) {
        SCOPED_TRACE(context);
        const THelpTopic* topic = file->Find(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->Title.empty());
        EXPECT_FALSE(topic->Text.empty());
    }
    // The help window opens on the general topic when none is asked for.
    EXPECT_EQ(file->Find(0)->Context, 200);
}

// The help is written by hand; an output format added to the table must be added here too.
TEST(HelpFile, TheSaveTopicNamesEveryOutputFormatsKeys) {
    const std::optional<THelpFile> file = ShippedHelpFile();
    ASSERT_TRUE(file.has_value());
    const THelpTopic* save = file->Find(texts::SaveHelpContext);
    ASSERT_NE(save, nullptr);
    for (const TAvatarOutputFormat& output : AvatarOutputFormats()) {
        for (const char* key : output.Keys) {
            EXPECT_NE(save->Text.find(LowerCase(key)), std::string::npos) << key;
        }
    }
}

// The note on the path field names every picture type the wizard reads, so a type added
// to the registered formats must be added to the help too.
TEST(HelpFile, ThePathTopicNamesEverySourceType) {
    const std::optional<THelpFile> file = ShippedHelpFile();
    ASSERT_TRUE(file.has_value());
    const THelpTopic* path = file->Find(1015);
    ASSERT_NE(path, nullptr);
    int sourceTypes = 0;
    for (const TFileFormat& format : RegisteredFileFormats()) {
        if (IsSourceKey(FileTypeKey("x." + format.Extension))) {
            ++sourceTypes;
            EXPECT_NE(path->Text.find("." + format.Extension), std::string::npos)
                << format.Extension;
        }
    }
    EXPECT_GE(sourceTypes, 12) << "bmp ico wmf emf jpg jpeg gif png webp avif heic heif";
}

// F1 on each control and menu item added to the wizard shows its own topic from the
// shipped file, not the general help.
TEST(HelpFile, F1OnTheAddedControlsShowsTheirOwnTopics) {
    const test::SettingsSandbox settings;
    const test::TempDir folder;
    test::ScriptedDialogs dialogs;
    THelpViewer viewer;
    TfrmMain form(dialogs, viewer);
    form.show();
    SetApplicationHelpFile(
        (std::filesystem::path(PIXMOOR_SOURCE_DIR) / "resources/pixmoor.hlp").string());
    test::OpenPreviewPage(form, folder);
    const std::pair<const char*, const char*> controls[] = {
        {"edtSizeLimit", "Size limit"},
        {"imgCrop", "Square"},
        {"chkShowAsSaved", "Show as saved"},
        {"chkSquare", "Square"},
    };
    for (const auto& [control, title] : controls) {
        SCOPED_TRACE(control);
        test::PressKey(test::Child(form, control), Qt::Key_F1);
        ASSERT_NE(viewer.Popup(), nullptr);
        EXPECT_TRUE(viewer.Popup()->text().contains(QString::fromLatin1(title)));
    }
    auto& menu = test::Child<QMenu>(form, "PopupMenu1");
    const std::pair<const char*, const char*> items[] = {
        {"pmnuShowAsSaved", "Show as saved"},
        {"pmnuSmoothShrinking", "Smooth Shrinking"},
        {"pmnuIgnoreOrientation", "Ignore Photo Orientation"},
        {"pmnuCopyAvatar", "Copy Avatar"},
        {"pmnuPastePicture", "Paste Picture"},
    };
    for (const auto& [item, title] : items) {
        SCOPED_TRACE(item);
        menu.popup(form.mapToGlobal(QPoint(20, 20)));
        menu.setActiveAction(&test::Child<QAction>(form, item));
        test::PressKey(menu, Qt::Key_F1);
        ASSERT_NE(viewer.Popup(), nullptr);
        EXPECT_TRUE(viewer.Popup()->text().contains(QString::fromLatin1(title)));
    }
    EXPECT_EQ(viewer.Window(), nullptr) << "none of them opened the general help";
    EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace pixmoor
