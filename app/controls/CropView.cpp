#include "app/controls/CropView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pixmoor {

namespace {

// Room around the picture, so the frame's outline shows on the picture's edges too.
constexpr int Margin = 2;
// What one notch of a mouse wheel turns, in eighths of a degree.
constexpr int WheelNotch = 120;
constexpr int StepsPerSide = 10;
// How dark the part outside the frame is drawn, of 255.
constexpr int OutsideShade = 128;

}  // namespace

TCropView::TCropView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    m_pause.setSingleShot(true);
    m_pause.setInterval(ChoicePause);
    connect(&m_pause, &QTimer::timeout, this, &TCropView::Choose);
}

void TCropView::SetPicture(QImage smallCopy, QSize sourceSize, QRect square, int minimumSide) {
    m_picture = std::move(smallCopy);
    m_frame = TCropFrame(sourceSize, square, minimumSide);
    m_grab.reset();
    m_pause.stop();
    update();
}

void TCropView::Clear() {
    m_picture = QImage();
    m_frame = TCropFrame();
    m_grab.reset();
    m_pause.stop();
    update();
}

QSize TCropView::PictureRoom() const {
    return size() - QSize(2 * Margin, 2 * Margin);
}

double TCropView::Scale() const {
    const QSize room = PictureRoom();
    const QSize picture = m_frame.Picture();
    return std::min(static_cast<double>(room.width()) / picture.width(),
                    static_cast<double>(room.height()) / picture.height());
}

QRect TCropView::PictureRect() const {
    const QSizeF shown = QSizeF(m_frame.Picture()) * Scale();
    // At least a pixel each way, for a picture of a single row or column.
    QRect place(QPoint(0, 0), shown.toSize().expandedTo(QSize(1, 1)));
    place.moveCenter(rect().center());
    return place;
}

QRect TCropView::FrameRect() const {
    if (!HasPicture()) {
        return {};
    }
    const QRect picture = PictureRect();
    const QRect square = m_frame.Square();
    const QRectF shown(QPointF(square.topLeft()) * Scale(), QSizeF(square.size()) * Scale());
    return shown.translated(picture.topLeft()).toRect();
}

QPoint TCropView::SourcePoint(QPointF viewPoint) const {
    const QPointF source = (viewPoint - PictureRect().topLeft()) / Scale();
    return {static_cast<int>(std::floor(source.x())), static_cast<int>(std::floor(source.y()))};
}

int TCropView::Step() const {
    return std::max(1, m_frame.Square().width() / StepsPerSide);
}

void TCropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!HasPicture()) {
        return;
    }
    const QRect picture = PictureRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture, m_picture);
    const QRect frame = FrameRect();
    const QRegion outside = QRegion(picture).subtracted(QRegion(frame));
    for (const QRect& part : outside) {
        painter.fillRect(part, QColor(0, 0, 0, OutsideShade));
    }
    // Black outside white shows on light and dark pictures alike. With the focus the white
    // line is doubled: a colour of its own would be lost on pictures of that colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(frame.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    if (hasFocus()) {
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
    }
}

void TCropView::mousePressEvent(QMouseEvent* event) {
    if (!HasPicture() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_frameBeforeDrag = Frame();
    const QPoint grab = SourcePoint(event->position());
    // A press beside the frame brings the frame there, ready to be dragged on.
    if (!Frame().contains(grab)) {
        m_frame.CentreOn(grab);
    }
    m_grab = grab;
    m_grabbedCorner = Frame().topLeft();
    update();
}

void TCropView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grab) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_frame.MoveTo(m_grabbedCorner + SourcePoint(event->position()) - *m_grab);
    update();
}

void TCropView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_grab || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_grab.reset();
    if (Frame() != m_frameBeforeDrag) {
        Choose();
    }
}

void TCropView::wheelEvent(QWheelEvent* event) {
    if (!HasPicture()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Touchpads turn by fractions of a notch; they add up to one.
    m_wheelAngle += event->angleDelta().y();
    const QRect before = Frame();
    for (; m_wheelAngle >= WheelNotch; m_wheelAngle -= WheelNotch) {
        m_frame.Resize(Frame().width() - Step());
    }
    for (; m_wheelAngle <= -WheelNotch; m_wheelAngle += WheelNotch) {
        m_frame.Resize(Frame().width() + Step());
    }
    ChangedInBurst(before);
    event->accept();
}

void TCropView::keyPressEvent(QKeyEvent* event) {
    if (!HasPicture()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QRect before = Frame();
    switch (event->key()) {
        case Qt::Key_Left:
            m_frame.MoveBy({-Step(), 0});
            break;
        case Qt::Key_Right:
            m_frame.MoveBy({Step(), 0});
            break;
        case Qt::Key_Up:
            m_frame.MoveBy({0, -Step()});
            break;
        case Qt::Key_Down:
            m_frame.MoveBy({0, Step()});
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            m_frame.Resize(Frame().width() + Step());
            break;
        case Qt::Key_Minus:
            m_frame.Resize(Frame().width() - Step());
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    ChangedInBurst(before);
}

void TCropView::ChangedInBurst(const QRect& before) {
    if (Frame() != before) {
        update();
        m_pause.start();
    }
}

void TCropView::Settle() {
    if (m_pause.isActive()) {
        Choose();
    }
}

void TCropView::Choose() {
    m_pause.stop();
    emit FrameChosen(Frame());
}

}  // namespace pixmoor
