#pragma once

#include <QPointer>
#include <optional>

#include "app/help/HelpEngine.h"

namespace pixmoor {

class THelpPopup;
class THelpWindow;

// The program's own help engine: reads the help file at every request (so an edited file
// shows at once), opens topics in one help window and popups as tooltip-like boxes.
class THelpViewer : public THelpEngine {
public:
    THelpViewer() = default;
    ~THelpViewer() override;
    THelpViewer(const THelpViewer&) = delete;
    THelpViewer& operator=(const THelpViewer&) = delete;

    void SetPopupPosition(QPoint globalPosition) override;
    bool WinHelp(QWidget* owner, const std::string& helpFile, THelpCommand command,
                 int context) override;

    // The windows shown now, for the tests; nullptr when closed.
    THelpWindow* Window() const;
    THelpPopup* Popup() const;

private:
    QPointer<THelpWindow> m_window;
    QPointer<THelpPopup> m_popup;
    std::optional<QPoint> m_popupPosition;
};

}  // namespace pixmoor
