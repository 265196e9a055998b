// The help file that ships with the program has a topic for every context number the
// wizard's forms carry, and its Save topic names every key an avatar is saved under.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>
#include <set>

#include "app/controls/Controls.h"
#include "app/core/AvatarFormats.h"
#include "app/help/HelpFile.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/WizardTexts.h"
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
    const std::set<int> expected = {200,  260,  1001, 1002, 1003, 1007, 1015, 1017, 1018, 1019,
                                    1020, 1021, 1023, 1025, 1027, 1028, 1030, 1033, 1040};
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

}  // namespace
}  // namespace pixmoor
