#pragma once

#include <QRect>
#include <QStringList>

class QFont;
class QLabel;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pixmoor {

// What every control of a form resource carries besides its kind: its name, its hint
// (shown as a tooltip) and its help context number (0 for none).
struct TControlInfo {
    const char* Name;
    const char* Hint = "";
    int HelpContext = 0;
};

// The font of the forms: the desktop's own face at the 8 points the places were drawn for.
QFont FormFont();

// The property under which a control keeps its help context.
inline constexpr const char* HelpContextProperty = "HelpContext";
int HelpContext(const QObject& control);

// Names the control, places it (an invalid size such as QSize() keeps its natural size)
// and sets its hint and help context.
template <class Control>
Control* Place(Control* control, const TControlInfo& info, QRect bounds);
void ApplyControlInfo(QWidget& control, const TControlInfo& info, QRect bounds);

template <class Control>
Control* Place(Control* control, const TControlInfo& info, QRect bounds) {
    ApplyControlInfo(*control, info, bounds);
    return control;
}

// A label sized to its caption; focusControl receives the focus for its accelerator.
QLabel* MakeLabel(QWidget* parent, const TControlInfo& info, QPoint position, const char* caption,
                  QWidget* focusControl = nullptr);
// A push button of the form's standard 75 x 25.
QPushButton* MakeButton(QWidget* parent, const TControlInfo& info, QPoint position,
                        const char* caption);
// The text of a memo's lines. A line that ends in a space was wrapped there by the memo
// that first held the text, in a narrower font: it runs on into the next line, so the
// paragraph wraps again at our width. Other lines end with a line break.
QString MemoText(const QStringList& lines);
// A read-only, word-wrapping memo without bevel on the tooltip background.
QPlainTextEdit* MakeMemo(QWidget* parent, const TControlInfo& info, QRect bounds,
                         const QStringList& lines);
// The bold navy heading at the top left of a wizard page.
QLabel* MakeHeading(QWidget* page, const char* name, const char* caption);

}  // namespace pixmoor
