/*
 * Builds the wizard's main window and runs its handlers as guarded entry points. The constructor
 * puts the three pages in a tab widget whose tab bar is hidden, fixes the window's size, then adds
 * the bottom panel, the open and save dialogs, the event bindings, the tab order, the help router
 * and file dropping. It centres the window and runs FormCreate last, once every control exists.
 * While a conversion is busy, a close is refused and remembered for TBusyScope to carry out.
 * Escape never closes the window, and any std::exception a handler raises is shown through the
 * dialog service.
 */
#include "app/wizard/MainForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "app/controls/Controls.h"
#include "app/controls/PictureDialog.h"
#include "app/controls/ProgramIcon.h"
#include "app/core/AvatarFormats.h"
#include "app/help/HelpRouter.h"
#include "app/wizard/WizardTexts.h"

namespace pixmoor {

namespace {

constexpr int ClientWidth = 476;
constexpr int ClientHeight = 298;
constexpr int BottomPanelHeight = 42;

}  // namespace

TfrmMain::TfrmMain(TDialogService& dialogs, THelpEngine& help, TAboutBoxSettings about,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs),
      m_helpEngine(help),
      m_aboutSettings(std::move(about)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pixmoor"));
    setWindowIcon(ProgramIcon());
    setFont(FormFont());

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // With no tabs, only the code behind Prev and Next changes the page.
    PageControl->tabBar()->hide();
    PageControl->addTab(BuildWelcomePage(), QStringLiteral("Welcome"));
    PageControl->addTab(BuildSelectImagePage(), QStringLiteral("Select Image"));
    PageControl->addTab(BuildShowImagePage(), QStringLiteral("Show Image"));
    PageControl->setCurrentIndex(0);
    // The window grows by the rows added under the preview page's text. With none added, the
    // window is 298 tall, the pages 256 and the bottom panel starts at y = 256.
    const int clientHeight = ClientHeight + AddedRowsHeight();
    setFixedSize(ClientWidth, clientHeight);
    PageControl->setGeometry(0, 0, ClientWidth, clientHeight - BottomPanelHeight);
    BuildBottomPanel(clientHeight);
    BuildDialogs(dialogs);
    BindEvents();
    SetTabOrder();
    // FormHelp runs guarded: an ECockup for an unreadable help file is shown as an error, and the
    // router is told false.
    m_helpRouter =
        new THelpRouter(*this, help, [this](THelpCommand command, int context, bool& callHelp) {
            bool result = false;
            RunGuarded([&] { result = FormHelp(command, context, callHelp); });
            return result;
        });
    AcceptDroppedFiles();

    // The window may not be on a screen yet. In that case it stays where Qt puts it.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // FormCreate runs guarded, so if it raises, the error is shown and the window is still built.
    RunGuarded(&TfrmMain::FormCreate);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildBottomPanel(int clientHeight) {
    pnlBottom = new QFrame(this);
    pnlBottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Place(pnlBottom, {"pnlBottom"},
          QRect(0, clientHeight - BottomPanelHeight, ClientWidth, BottomPanelHeight));

    lblError = MakeLabel(pnlBottom, {"lblError"}, {8, 12}, "Invalid Image File");
    QFont bold = lblError->font();
    bold.setBold(true);
    lblError->setFont(bold);
    lblError->resize(lblError->sizeHint());
    QPalette palette = lblError->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblError->setPalette(palette);
    lblError->hide();

    btnPrev = MakeButton(pnlBottom, {"btnPrev", "Move back one Page", 1021}, {132, 8}, "<< &Prev");
    btnNext = MakeButton(pnlBottom, {"btnNext", texts::NextHint, texts::NextHelpContext}, {214, 8},
                         texts::NextCaption);
    // Enter in any field of the window presses Next.
    btnNext->setDefault(true);
    btnAbout =
        MakeButton(pnlBottom, {"btnAbout", "Display the About Box", 1001}, {297, 8}, "&About");
    btnExit =
        MakeButton(pnlBottom, {"btnExit", "Close the Pixmoor Wizard", 1007}, {380, 8}, "E&xit");
}

void TfrmMain::BuildDialogs(TDialogService& dialogs) {
    OpenPictureDialog1 = new TPictureDialog(this, dialogs, TPictureDialogKind::Open);
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->Title = "Select Image to Resize";
    OpenPictureDialog1->Options = {TOpenOption::ofHideReadOnly, TOpenOption::ofPathMustExist,
                                   TOpenOption::ofFileMustExist, TOpenOption::ofEnableSizing,
                                   TOpenOption::ofDontAddToRecent};

    SavePictureDialog1 = new TPictureDialog(this, dialogs, TPictureDialogKind::Save);
    SavePictureDialog1->setObjectName(QStringLiteral("SavePictureDialog1"));
    SavePictureDialog1->Title = "Save Avatar";
    SavePictureDialog1->Filter = AvatarSaveFilter();
    // Names without an extension get the first avatar output format's extension.
    SavePictureDialog1->DefaultExt = AvatarOutputFormats().front().Extension;
    SavePictureDialog1->Options = {TOpenOption::ofOverwritePrompt, TOpenOption::ofHideReadOnly,
                                   TOpenOption::ofEnableSizing, TOpenOption::ofDontAddToRecent};
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The conversion keeps the event loop running, so a close can arrive in the middle of it. The
    // close is ignored here, and TBusyScope's destructor queues it again when the conversion ends.
    if (m_busy) {
        m_closePending = true;
        event->ignore();
        return;
    }
    // Even if FormClose raises, its error is shown and the window still closes.
    RunGuarded(&TfrmMain::FormClose);
    QDialog::closeEvent(event);
}

// A wizard page has no Cancel button, so Escape must not close the window.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Wraps a handler as a callable for connect, so each signal runs it through RunGuarded.
std::function<void()> TfrmMain::Guarded(void (TfrmMain::*handler)()) {
    return [this, handler] { RunGuarded(handler); };
}

void TfrmMain::RunGuarded(void (TfrmMain::*handler)()) {
    RunGuarded([this, handler] { (this->*handler)(); });
}

// What the platform's default handler does: show the message, leave the window as it is.
void TfrmMain::RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        m_dialogs.ShowError(error.what());
    }
}

}  // namespace pixmoor
