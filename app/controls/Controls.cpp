#include "app/controls/Controls.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVariant>

namespace pixmoor {

namespace {
constexpr QSize ButtonSize(75, 25);
constexpr int HeadingPointSize = 12;
constexpr int MemoMargin = 1;
const QColor Navy(0, 0, 128);
constexpr int FormPointSize = 8;
// The 96-dpi places were drawn for a bitmap font about a fifth narrower than today's
// desktop sans-serif faces; at this stretch (the family's condensed face, narrowed a little
// further where needed) every caption and memo line fits its place again.
constexpr int FormFontStretch = 80;
}  // namespace

QFont FormFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(FormPointSize);
    font.setStretch(FormFontStretch);
    return font;
}

int HelpContext(const QObject& control) {
    return control.property(HelpContextProperty).toInt();
}

void ApplyControlInfo(QWidget& control, const TControlInfo& info, QRect bounds) {
    control.setObjectName(QString::fromLatin1(info.Name));
    control.setToolTip(QString::fromLatin1(info.Hint));
    control.setProperty(HelpContextProperty, info.HelpContext);
    if (!bounds.size().isValid()) {
        control.resize(control.sizeHint());
        control.move(bounds.topLeft());
    } else {
        control.setGeometry(bounds);
    }
}

QLabel* MakeLabel(QWidget* parent, const TControlInfo& info, QPoint position, const char* caption,
                  QWidget* focusControl) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(focusControl);
    return Place(label, info, QRect(position, QSize()));
}

QPushButton* MakeButton(QWidget* parent, const TControlInfo& info, QPoint position,
                        const char* caption) {
    return Place(new QPushButton(QString::fromLatin1(caption), parent), info,
                 QRect(position, ButtonSize));
}

QString MemoText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(' '))) {
            text += QLatin1Char('\n');
        }
        text += line;
    }
    return text;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const TControlInfo& info, QRect bounds,
                         const QStringList& lines) {
    auto* memo = new QPlainTextEdit(MemoText(lines), parent);
    memo->setReadOnly(true);
    // The text wraps at the memo's width, so it never needs room for a horizontal bar.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFrameShape(QFrame::NoFrame);
    // A memo without bevel keeps its text close to its edges.
    memo->document()->setDocumentMargin(MemoMargin);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    memo->setPalette(palette);
    return Place(memo, info, bounds);
}

QLabel* MakeHeading(QWidget* page, const char* name, const char* caption) {
    auto* heading = new QLabel(QString::fromLatin1(caption), page);
    QFont font = heading->font();
    font.setPointSize(HeadingPointSize);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, Navy);
    heading->setPalette(palette);
    return Place(heading, {name}, QRect(QPoint(4, 0), QSize()));
}

}  // namespace pixmoor
