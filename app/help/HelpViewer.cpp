/*
 * Serves help requests by loading the help file again on every call. The topic then shows either
 * in a popup, at the set position or else at the cursor, or in one help window that is reused
 * across calls. The QPointer members turn null once Qt deletes the popup or window, so the
 * destructor deletes only those that still exist.
 */
#include "app/help/HelpViewer.h"

#include <QCursor>
#include <QScreen>

#include "app/help/HelpFile.h"
#include "app/help/HelpPopup.h"
#include "app/help/HelpTopicText.h"
#include "app/help/HelpWindow.h"
#include "app/help/WindowPlacement.h"
#include "platform/Format.h"

namespace pixmoor {

namespace {
constexpr const char* NoPopupText = "<p>No help is available for this item (topic %d).</p>";
}  // namespace

THelpViewer::~THelpViewer() {
    delete m_popup.data();
    delete m_window.data();
}

THelpWindow* THelpViewer::Window() const {
    return m_window;
}

THelpPopup* THelpViewer::Popup() const {
    return m_popup;
}

void THelpViewer::SetPopupPosition(QPoint globalPosition) {
    m_popupPosition = globalPosition;
}

bool THelpViewer::WinHelp(QWidget* owner, const std::string& helpFile, THelpCommand command,
                          int context) {
    // When the file cannot be loaded, any open popup and window stay as they are and the call
    // reports failure.
    std::optional<THelpFile> file = THelpFile::Load(helpFile);
    if (!file) {
        return false;
    }
    // The earlier popup goes even on a window request, so at most one popup is shown at a time.
    delete m_popup.data();
    if (command == THelpCommand::HELP_CONTEXTPOPUP) {
        const THelpTopic* topic = file->Find(context);
        m_popup =
            new THelpPopup(topic != nullptr ? TopicHtml(*topic)
                                            : QString::fromStdString(Format(NoPopupText, context)),
                           m_popupPosition.value_or(QCursor::pos()));
        m_popup->show();
        return true;
    }
    // Owned by the window that asked, so it is not blocked while that window is modal.
    QWidget* parent = owner != nullptr ? owner->window() : nullptr;
    // The single window is reused; when another window asks, it is moved under that one, keeping
    // Qt::Window so it stays top-level rather than becoming a child control.
    if (m_window == nullptr) {
        m_window = new THelpWindow(parent);
    } else if (m_window->parentWidget() != parent) {
        m_window->setParent(parent, Qt::Window);
    }
    m_window->ShowTopic(std::move(*file), context);
    // Beside the window that asked, so the control the topic explains stays in view; once
    // shown, it stays where the user put it.
    if (!m_window->isVisible() && parent != nullptr) {
        const QRect place =
            PlaceBeside(parent->frameGeometry(), m_window->sizeHint(),
                        m_window->minimumSizeHint().width(), parent->screen()->availableGeometry());
        m_window->resize(place.size());
        m_window->move(place.topLeft());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

}  // namespace pixmoor
