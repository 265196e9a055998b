// Help on the wizard's controls: which topic each way of asking reaches, how it is shown,
// and what happens when the help file is missing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWhatsThis>
#include <fstream>
#include <memory>

#include "app/help/ApplicationHelp.h"
#include "app/help/HelpPopup.h"
#include "app/help/HelpViewer.h"
#include "app/help/HelpWindow.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/MainForm.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

using test::Child;
using test::PressKey;

using Request = test::RecordingHelp::Request;
// Short names for the two help commands that the expected requests use.
constexpr THelpCommand Topic = THelpCommand::HELP_CONTEXT;
constexpr THelpCommand Popup = THelpCommand::HELP_CONTEXTPOPUP;
// The error box's text, which is expected once for each request that cannot be served.
constexpr const char* NoHelpFile = "Can't Find the Pixmoor Help File";

// A click on the control in what's-this mode.
bool WhatsThisClick(QWidget& control, QPoint globalPosition) {
    // The event is built at the control's local point and delivered synchronously. The return
    // value tells whether the control's handler accepted it.
    QHelpEvent click(QEvent::WhatsThis, control.mapFromGlobal(globalPosition), globalPosition);
    QApplication::sendEvent(&control, &click);
    return click.isAccepted();
}

// The fixture shows a main form wired to scripted dialogs and a help recorder. The settings
// sandbox and the folder are declared before the form, so they are built before it and destroyed
// after it.
class WizardHelp : public testing::Test {
protected:
    WizardHelp() { form->show(); }

    Request Asked(THelpCommand command, int context) const {
        // Every expected request names the program's help file, along with the command and number.
        return {ProgramHelpFile(), command, context};
    }
    // Walks to the page with the wizard's own buttons, so Next carries that page's number.
    void ShowPage(int page) {
        // Page 2 is reached only through test::OpenPreviewPage from the welcome page, so asking
        // for page 2 from a lower page first walks back to page 0. Example: from page 1, lowest is
        // 0, one Prev reaches page 0, then OpenPreviewPage. From page 2, asking for page 1 gives
        // lowest 1 and a single Prev. From page 0, asking for page 1 gives one Next.
        const auto& pages = Child<QTabWidget>(*form, "PageControl");
        const int lowest = page == 2 && pages.currentIndex() < 2 ? 0 : page;
        while (pages.currentIndex() > lowest) {
            Child<QPushButton>(*form, "btnPrev").click();
        }
        if (page == 2 && pages.currentIndex() == 0) {
            test::OpenPreviewPage(*form, folder);
        } else if (page > pages.currentIndex()) {
            Child<QPushButton>(*form, "btnNext").click();
        }
        ASSERT_EQ(pages.currentIndex(), page);
    }

    const test::SettingsSandbox settings;
    const test::TempDir folder;
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    // The form is the last member, so it is destroyed first, while the dialogs and help it was
    // given still exist.
    std::unique_ptr<TfrmMain> form = std::make_unique<TfrmMain>(dialogs, help);
};

// One row per F1 press: the page to show, the control's object name, and the command and number
// the press must request.
struct KeyCase {
    int page;
    const char* control;
    THelpCommand command;
    int context;
};

TEST_F(WizardHelp, F1AsksForTheNumberOfTheControlOrItsNearestParent) {
    const KeyCase cases[] = {
        {0, "btnNext", Popup, 1019},
        {0, "memWelcomeInfo", Popup, 1033},
        {0, "btnAbout", Popup, 1001},
        {0, "btnExit", Popup, 1007},
        {1, "btnNext", Popup, 1019},
        {1, "btnPrev", Popup, 1021},
        {1, "edtImagePath", Popup, 1015},
        {1, "btnBrowse", Popup, 1003},
        {1, "edtMaxWidth", Popup, 1017},
        {1, "udHeight", Popup, 1017},
        // Headings and the progress bar have no number, nor have their parents: the
        // form's own 0, which opens the help window at its contents.
        {1, "lblSelectHeading", Topic, 0},
        {1, "prbResize", Topic, 0},
        {2, "TrackBar1", Popup, 1025},
        {2, "btnNext", Popup, 1028},
        {2, "CheckBox1", Popup, 1030},
        {2, "Image1", Popup, 1002},
        {2, "memShowInfo", Popup, 1023},
        {2, "edtSizeLimit", Popup, 1034},
        {2, "lblSizeLimit", Popup, 1034},
        {2, "chkShowAsSaved", Popup, 1035},
        {2, "lblCompression", Topic, 0},
    };
    // The requests are cleared after ShowPage, so the Prev and Next clicks used for navigation are
    // not counted.
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(std::string(row.control) + " on page " + std::to_string(row.page));
        ShowPage(row.page);
        help.Requests.clear();
        PressKey(Child(*form, row.control), Qt::Key_F1);
        // One request only: the handler leaves nothing for the platform to add.
        EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(row.command, row.context)}));
    }
    // The memo's text area has no number of its own; the memo around it has.
    ShowPage(1);
    help.Requests.clear();
    // The memo's viewport is the widget that actually takes the key. It has no number of its own,
    // so the request must carry the memo's 1018.
    PressKey(*Child<QPlainTextEdit>(*form, "memSelectInfo").viewport(), Qt::Key_F1);
    EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(Popup, 1018)}));
    // No error box may have appeared for any of these requests.
    EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(WizardHelp, PopupsAppearBelowTheControlThatAskedForThem) {
    ShowPage(1);
    QWidget& browse = Child(*form, "btnBrowse");
    PressKey(browse, Qt::Key_F1);
    ASSERT_FALSE(help.PopupPositions.empty());
    // The popup's place is the control's bottom-left corner in global coordinates, that is, local
    // point (0, height) mapped to the screen.
    EXPECT_EQ(help.PopupPositions.back(), browse.mapToGlobal(QPoint(0, browse.height())));
}

TEST_F(WizardHelp, WhatsThisClickAsksForTheClickedControlsPopup) {
    ShowPage(1);
    QWidget& height = Child(*form, "edtMaxHeight");
    // For a what's-this click, the popup appears at the clicked point itself, not under the
    // control.
    const QPoint where = height.mapToGlobal(QPoint(3, 4));
    EXPECT_TRUE(WhatsThisClick(height, where));
    EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(Popup, 1017)}));
    EXPECT_EQ(help.PopupPositions.back(), where);

    // Every control answers the what's-this query, so the cursor offers help over it.
    QHelpEvent query(QEvent::QueryWhatsThis, QPoint(1, 1), QPoint(1, 1));
    // A label with no number of its own still accepts the query.
    QApplication::sendEvent(&Child(*form, "lblSelectHeading"), &query);
    EXPECT_TRUE(query.isAccepted());
}

TEST_F(WizardHelp, ShiftF1StartsWhatsThisMode) {
    // Shift+F1 only enters the mode. No request is made until a control is clicked.
    PressKey(Child(*form, "btnNext"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_TRUE(help.Requests.empty());
    // The click that follows asks for the popup and ends the mode.
    WhatsThisClick(Child(*form, "btnExit"), QPoint(5, 5));
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(Popup, 1007)}));
}

TEST_F(WizardHelp, HelpItemAsksForTheGeneralTopic) {
    // The menu's Help item asks for topic 200, not a popup.
    Child<QAction>(*form, "Help1").trigger();
    EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(Topic, 200)}));
}

TEST_F(WizardHelp, F1OnAHighlightedMenuItemAsksForTheItemsNumberOrTheForms) {
    ShowPage(1);
    auto& menu = Child<QMenu>(*form, "PopupMenu1");
    const std::pair<const char*, Request> cases[] = {
        {"pmnuBrowse", Asked(Popup, 1003)},
        {"pmnuResetDefaults", Asked(Popup, 1027)},
        {"pmnuAbout", Asked(Popup, 1001)},
        {"pmnuPrev", Asked(Popup, 1021)},
        {"pmnuNext", Asked(Popup, 1019)},
        {"pmnuExit", Asked(Popup, 1007)},
        {"pmnuIgnoreOrientation", Asked(Popup, 1037)},
        {"pmnuShowAsSaved", Asked(Popup, 1035)},
        {"pmnuSmoothShrinking", Asked(Popup, 1036)},
        {"pmnuCopyAvatar", Asked(Popup, 1038)},
        {"pmnuPastePicture", Asked(Popup, 1039)},
        {"Help1", Asked(Topic, 0)},
        {"", Asked(Topic, 0)},
    };
    for (const auto& [item, request] : cases) {
        SCOPED_TRACE(item);
        help.Requests.clear();
        // The menu is opened anew in each round, because F1 closes it, as the last check of each
        // round requires.
        menu.popup(form->mapToGlobal(QPoint(20, 20)));
        // An empty name leaves no item highlighted. Both that case and Help1 fall back to the
        // form's 0, requested as a topic.
        menu.setActiveAction(*item != '\0' ? &Child<QAction>(*form, item) : nullptr);
        PressKey(menu, Qt::Key_F1);
        EXPECT_EQ(help.Requests, std::vector<Request>{request});
        EXPECT_FALSE(menu.isVisible());
    }
}

TEST_F(WizardHelp, HelpFileThatCannotBeReadGivesTheErrorBoxAndNothingElse) {
    // With Answer false the recorder reports failure for every request, as a help file that cannot
    // be read would.
    help.Answer = false;
    ShowPage(2);
    help.Requests.clear();
    PressKey(Child(*form, "TrackBar1"), Qt::Key_F1);
    Child<QAction>(*form, "Help1").trigger();
    // Both requests are still made, each produces one error box, and the wizard stays on page 2.
    EXPECT_EQ(help.Requests, (std::vector<Request>{Asked(Popup, 1025), Asked(Topic, 200)}));
    EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{NoHelpFile, NoHelpFile}));
    EXPECT_EQ(Child<QTabWidget>(*form, "PageControl").currentIndex(), 2);
}

TEST_F(WizardHelp, HelpFileIsTheProgramsNameWithHlp) {
    std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    // The expected name is the program's own path with its extension swapped for .hlp.
    EXPECT_EQ(ApplicationHelpFile(), program.replace_extension(".hlp").string());
    struct NameCase {
        const char* executable;
        const char* helpFile;
    };
    const NameCase cases[] = {
        {"/usr/lib/pixmoor/pixmoor", "/usr/lib/pixmoor/pixmoor.hlp"},
        {"/opt/pix.v2/pixmoor.exe", "/opt/pix.v2/pixmoor.hlp"},
        {"/opt/pix.v2/pixmoor", "/opt/pix.v2/pixmoor.hlp"},
    };
    for (const NameCase& row : cases) {
        EXPECT_EQ(HelpFileOf(row.executable), row.helpFile) << row.executable;
    }
}

// The About box has no handler of its own: its numbers open as topics with the
// application's help file, and there is no help while no help file is named (the splash).
TEST(AboutBoxHelp, F1OpensTheAboutTopicsInTheHelpWindow) {
    test::RecordingHelp help;
    TAboutBox about(help, {});
    about.show();
    // The About box's requests use the file set here, not the program's help file.
    SetApplicationHelpFile("/somewhere/pixmoor.hlp");
    const std::pair<const char*, int> cases[] = {
        {"OKButton", 1020}, {"Panel1", 260}, {"ProductName", 260}, {"URLLabel", 260}};
    for (const auto& [control, context] : cases) {
        SCOPED_TRACE(control);
        help.Requests.clear();
        PressKey(Child(about, control), Qt::Key_F1);
        EXPECT_EQ(help.Requests,
                  (std::vector<Request>{{"/somewhere/pixmoor.hlp", Topic, context}}));
    }
    help.Requests.clear();
    // An empty help file name, as during the splash, means F1 makes no request at all.
    SetApplicationHelpFile("");
    PressKey(Child(about, "OKButton"), Qt::Key_F1);
    EXPECT_TRUE(help.Requests.empty());
}

// The wizard with the program's own help engine, as it runs.
TEST(WizardWithItsHelpViewer, ShowsTheTopicsOrTheErrorWhenNoHelpFileLiesBesideIt) {
    const test::SettingsSandbox settings;
    test::ScriptedDialogs dialogs;
    // The real help engine replaces the recorder, so the error box and the popup come from its own
    // handling.
    THelpViewer viewer;
    TfrmMain form(dialogs, viewer);
    form.show();
    // Precondition: the test relies on there being no help file beside the test program.
    ASSERT_FALSE(std::filesystem::exists(ApplicationHelpFile()))
        << "the test program must have no help file beside it";
    PressKey(Child(form, "btnNext"), Qt::Key_F1);
    EXPECT_EQ(dialogs.Errors, std::vector<std::string>{NoHelpFile});
    EXPECT_EQ(viewer.Popup(), nullptr);

    const test::TempDir folder;
    const std::string helpFile = folder.File("pixmoor.hlp").string();
    // A minimal help file: each topic starts with an "@" line giving its number and title,
    // followed by its text. It holds topics 200 and 1019.
    std::ofstream(helpFile) << "@200 General\nAll about it.\n@1019 Next\nOn to the next page.\n";
    SetApplicationHelpFile(helpFile);
    PressKey(Child(form, "btnNext"), Qt::Key_F1);
    ASSERT_NE(viewer.Popup(), nullptr);
    EXPECT_TRUE(viewer.Popup()->text().contains("On to the next page."));
    Child<QAction>(form, "Help1").trigger();
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Window()->ShownContext(), 200);
    // Only the error from the first press, made before any help file existed, is counted.
    EXPECT_EQ(dialogs.Errors.size(), 1u);
}

}  // namespace
}  // namespace pixmoor
