// The window's handlers for the About box and for help.
#include <QPushButton>
#include <QTimer>

#include "app/controls/PictureDialog.h"
#include "app/help/ApplicationHelp.h"
#include "app/help/HelpRouter.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/ECockup.h"
#include "app/wizard/MainForm.h"

namespace pixmoor {

namespace {
constexpr int GeneralHelpTopic = 200;
constexpr int FirstPopupContext = 1001;
constexpr const char* NoHelpFile = "Can't Find the Pixmoor Help File";
}  // namespace

void TfrmMain::btnAboutClick() {
    TAboutBox box(m_helpEngine, m_aboutSettings);
    box.Timer1->stop();
    box.OKButton->show();
    m_dialogs.ShowModal(box);
}

void TfrmMain::Help1Click() {
    m_helpRouter->HelpContext(GeneralHelpTopic);
}

// Only the number decides how the topic is shown, whatever kind of request brought it.
bool TfrmMain::FormHelp([[maybe_unused]] THelpCommand Command, int Data, bool& CallHelp) {
    // Set first, so it holds also when the help file cannot be found.
    CallHelp = false;
    const THelpCommand command =
        Data < FirstPopupContext ? THelpCommand::HELP_CONTEXT : THelpCommand::HELP_CONTEXTPOPUP;
    if (!m_helpEngine.WinHelp(this, ApplicationHelpFile(), command, Data)) {
        throw ECockup(NoHelpFile);
    }
    return false;
}

}  // namespace pixmoor
