/*
 * Pairs a line edit with two auto-repeating arrow buttons. The buttons and the edit's up and down
 * keys each step the position by one through SetPosition, which clamps the value and writes it
 * into the edit. Position reads the edit's text again on each call, so a valid number the user
 * typed becomes the position.
 */
#include "app/controls/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Without focus, the buttons leave the keyboard focus in the edit while they are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

TUpDown::TUpDown(QWidget* parent, QLineEdit& associate) : QWidget(parent), m_associate(associate) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = ArrowButton(this, Qt::UpArrow);
    QToolButton* down = ArrowButton(this, Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { SetPosition(Position() + 1); });
    connect(down, &QToolButton::clicked, this, [this] { SetPosition(Position() - 1); });
    m_associate.installEventFilter(this);
    // Writes the starting position of 0 into the edit at once.
    SetPosition(m_position);
}

void TUpDown::SetRange(int min, int max) {
    m_min = min;
    // A max below min is raised to min, so the range always holds at least one value; the current
    // position is then clamped into it.
    m_max = std::max(min, max);
    SetPosition(m_position);
}

void TUpDown::SetPosition(int position) {
    if (position < std::numeric_limits<std::int16_t>::min() ||
        position > std::numeric_limits<std::int16_t>::max()) {
        throw ERangeError();
    }
    // With the range 0..100, 150 is stored and shown as 100. 40000 throws before anything changes,
    // because the 16-bit check comes first.
    m_position = std::clamp(position, m_min, m_max);
    m_associate.setText(QString::number(m_position));
}

int TUpDown::Position() const {
    bool ok = false;
    const int value = m_associate.text().toInt(&ok);
    // Text that is not a number, or lies outside the range, leaves m_position as it was. The
    // member is mutable so that this const read can update it.
    if (ok && value >= m_min && value <= m_max) {
        m_position = value;
    }
    return m_position;
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_associate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            SetPosition(Position() + (key == Qt::Key_Up ? 1 : -1));
            // Returning true stops the key press from reaching the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pixmoor
