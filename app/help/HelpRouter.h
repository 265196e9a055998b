#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "app/help/HelpEngine.h"

class QKeyEvent;
class QWidget;

namespace pixmoor {

// The form's help handler: the kind of request, the context number and the flag that
// says whether the help engine should still be called afterwards; its result is unused.
using THelpEvent = std::function<bool(THelpCommand Command, int Data, bool& CallHelp)>;

// Serves the help requests of one form as the form library does: F1 on a control or on a
// highlighted item of one of its menus, a what's-this click on a control (after the title
// bar's "?" or Shift+F1), and the application's context-help calls. A control without a
// context number takes that of its nearest parent with one, or the form's own (0 when it
// has none, which opens the help file's contents). The form's handler, when it has one,
// decides what is shown; without one, or when it leaves CallHelp true, the topic opens in
// the help window with the application's help file.
class THelpRouter : public QObject {
    Q_OBJECT

public:
    THelpRouter(QWidget& form, THelpEngine& engine, THelpEvent onHelp = {});

    // Context help with that number, as if asked for on the form.
    void HelpContext(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The form itself, one of its controls or one of its menus; not another window.
    bool BelongsToForm(const QWidget* widget) const;
    bool HelpKey(QWidget& receiver, const QKeyEvent& key);
    void Request(THelpCommand command, int context, QPoint popupPosition);

    QWidget& m_form;
    THelpEngine& m_engine;
    THelpEvent m_onHelp;
};

// The context number of the control, or of its nearest parent that has one.
int HelpContextOf(const QWidget& control);

}  // namespace pixmoor
