/*
 * Checks a built form against a table of expected controls. For each row it finds the widget by
 * object name, then compares its parent's name, its Qt class name, position, size, shown text,
 * tooltip and help number. TextOf reads whichever text property the widget's kind has.
 */
#include "tests/app/wizard/FormResourceCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/controls/Controls.h"

namespace pixmoor::test {

// QLabel, QAbstractButton, QGroupBox and QLineEdit are tried in turn. Any other widget yields an
// empty string, which a row lists as "".
QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        return box->title();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    return {};
}

void ExpectControlsAsListed(const QWidget& form, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* control = form.findChild<const QWidget*>(QString::fromLatin1(row.name));
        // A missing control ends the whole function at the first such row, so later rows go
        // unchecked.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        EXPECT_STREQ(control->metaObject()->className(), row.type);
        EXPECT_EQ(control->pos(), QPoint(row.x, row.y));
        // A row with width 0 leaves the size free. The control then only has to be at least as
        // wide as its size hint.
        if (row.width > 0) {
            EXPECT_EQ(control->size(), QSize(row.width, row.height));
        } else {
            EXPECT_GE(control->width(), control->sizeHint().width());
        }
        EXPECT_EQ(TextOf(*control), QString::fromLatin1(row.text));
        EXPECT_EQ(control->toolTip(), QString::fromLatin1(row.hint));
        EXPECT_EQ(HelpContext(*control), row.helpContext);
    }
}

}  // namespace pixmoor::test
