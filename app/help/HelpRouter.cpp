/*
 * Routes F1, Shift+F1 and what's-this clicks inside one form to the help engine. The constructor
 * installs an application-wide event filter, which keeps only key and what's-this events aimed at
 * widgets of the form or its menus. HelpKey and the what's-this branch find the context number and
 * the popup place. Request lets the optional callback cancel the call, then has the engine show
 * the topic from the application's help file.
 */
#include "app/help/HelpRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>

#include "app/controls/Controls.h"
#include "app/help/ApplicationHelp.h"

namespace pixmoor {

namespace {

// Just below the area of the control (or of the menu item), so the popup leaves it in view.
QPoint PopupPlace(const QWidget& control, QRect area) {
    return control.mapToGlobal(area.bottomLeft() + QPoint(0, 1));
}

}  // namespace

int HelpContextOf(const QWidget& control) {
    // Climbs the parents until one has a nonzero number, so a control without its own number takes
    // its container's; 0 when none has one.
    for (const QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
        if (const int context = HelpContext(*widget); context != 0) {
            return context;
        }
    }
    return 0;
}

THelpRouter::THelpRouter(QWidget& form, THelpEngine& engine, THelpEvent onHelp)
    : QObject(&form), m_form(form), m_engine(engine), m_onHelp(std::move(onHelp)) {
    // Filters every object of the application, since menus are separate windows whose events the
    // form does not receive. Being parented to the form, the router is destroyed along with it.
    qApp->installEventFilter(this);
}

void THelpRouter::HelpContext(int context) {
    // Places a possible popup just below the whole form.
    Request(THelpCommand::HELP_CONTEXT, context, PopupPlace(m_form, m_form.rect()));
}

void THelpRouter::Request(THelpCommand command, int context, QPoint popupPosition) {
    m_engine.SetPopupPosition(popupPosition);
    // The callback can clear callHelp to handle the request itself; the popup position has been
    // set either way.
    bool callHelp = true;
    if (m_onHelp) {
        m_onHelp(command, context, callHelp);
    }
    const std::string helpFile = ApplicationHelpFile();
    // Nothing is shown while no help file is named.
    if (callHelp && !helpFile.empty()) {
        m_engine.WinHelp(&m_form, helpFile, THelpCommand::HELP_CONTEXT, context);
    }
}

bool THelpRouter::BelongsToForm(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == &m_form) {
            return true;
        }
        // The walk up stops at any other top-level window, but it passes through menus, so a menu
        // opened from the form counts as part of it.
        if (widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr) {
            return false;
        }
    }
    return false;
}

bool THelpRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::QueryWhatsThis && type != QEvent::WhatsThis) {
        // Returning false lets every other event pass on unchanged.
        return false;
    }
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (receiver == nullptr || !BelongsToForm(receiver)) {
        return false;
    }
    switch (type) {
        case QEvent::KeyPress:
            return HelpKey(*receiver, static_cast<const QKeyEvent&>(*event));
        case QEvent::QueryWhatsThis:
            // Every control has help, so the what's-this cursor stays on over all of them.
            event->accept();
            return true;
        default: {
            const QPoint position = static_cast<const QHelpEvent&>(*event).globalPos();
            event->accept();
            // Leaves what's-this mode after one click, since the event is consumed here and Qt
            // shows none of its own text.
            QWhatsThis::leaveWhatsThisMode();
            Request(THelpCommand::HELP_CONTEXTPOPUP, HelpContextOf(*receiver), position);
            return true;
        }
    }
}

bool THelpRouter::HelpKey(QWidget& receiver, const QKeyEvent& key) {
    if (key.key() != Qt::Key_F1) {
        return false;
    }
    // Shift+F1 with no other modifier enters what's-this mode; every other F1 combination asks for
    // context help.
    if (key.modifiers() == Qt::ShiftModifier) {
        QWhatsThis::enterWhatsThisMode();
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(&receiver)) {
        // An item without a number, and a menu without a highlighted item, give the form's.
        QAction* item = menu->activeAction();
        const int context = item != nullptr ? pixmoor::HelpContext(*item) : 0;
        const QPoint position =
            PopupPlace(*menu, item != nullptr ? menu->actionGeometry(item) : menu->rect());
        menu->close();
        Request(THelpCommand::HELP_CONTEXT, context != 0 ? context : HelpContextOf(m_form),
                position);
        return true;
    }
    Request(THelpCommand::HELP_CONTEXT, HelpContextOf(receiver),
            PopupPlace(receiver, receiver.rect()));
    return true;
}

}  // namespace pixmoor
