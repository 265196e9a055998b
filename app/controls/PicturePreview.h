#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>

#include "gif/render/PainterClock.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"

class QLabel;

namespace pixmoor {

// The preview pane of the open and save dialogs: the file drawn through a picture holder,
// shrunk to fit the pane, with its size and type under it. An animated GIF plays with its
// delays and disposal methods until another file is shown or the pane goes; its painter
// keeps time by the clock given here.
class TPicturePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int Side = 150;

    explicit TPicturePreview(QWidget* parent = nullptr,
                             TPainterClock& clock = SystemPainterClock());

    // Shows the file, or nothing when it is no picture we can read.
    void ShowFile(const std::string& fileName);

    const TGraphic* Graphic() const { return m_picture.Graphic(); }
    // What the pane shows now; null with no picture.
    const QImage& ShownImage() const { return m_shown; }
    // "W x H pixels, description"; empty with no picture.
    QString Caption() const;

signals:
    // Each time the pane shows another picture: a new file or an animation's next step.
    void Shown(const QImage& image);

private:
    void Render();
    void DrawGraphic(TGraphic& graphic, const TRect& rect);

    TPainterClock& m_clock;
    TPicture m_picture;
    TBitmap m_screen;
    QImage m_shown;
    QLabel* m_view;
    QLabel* m_caption;
    bool m_rendering = false;
};

}  // namespace pixmoor
