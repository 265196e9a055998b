#include "app/controls/PicturePreview.h"

#include <QLabel>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/controls/GraphicImage.h"
#include "gif/model/GIFImage.h"
#include "gif/render/DocumentDrawing.h"
#include "platform/Canvas.h"
#include "platform/FileFormats.h"
#include "platform/FileName.h"

namespace pixmoor {

namespace {

// A picture larger than the pane is shrunk to fit it, keeping its ratio; a smaller one
// keeps its size. Neither side drops below one pixel, however thin the picture.
TRect FittedRect(const TGraphic& graphic) {
    QSize size(graphic.Width(), graphic.Height());
    if (size.width() > TPicturePreview::Side || size.height() > TPicturePreview::Side) {
        size.scale(TPicturePreview::Side, TPicturePreview::Side, Qt::KeepAspectRatio);
    }
    return Bounds(0, 0, std::max(size.width(), 1), std::max(size.height(), 1));
}

QString FormatDescription(const std::string& fileName) {
    const TFileFormat* format = FindFileFormat(FileExtensionName(fileName));
    return format == nullptr ? QString() : QString::fromStdString(format->Description);
}

}  // namespace

TPicturePreview::TPicturePreview(QWidget* parent, TPainterClock& clock)
    : QWidget(parent), m_clock(clock), m_view(new QLabel(this)), m_caption(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_caption);
    layout->addStretch();
    m_view->setFixedSize(Side, Side);
    // Pictures sit on the caption, whatever their height.
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_caption->setFixedWidth(Side);
    m_caption->setAlignment(Qt::AlignHCenter);
    m_caption->setWordWrap(true);
    // An animation reports every frame through the holder, on the main thread.
    m_picture.OnChange = [this](TObject&) { Render(); };
}

void TPicturePreview::ShowFile(const std::string& fileName) {
    try {
        m_picture.LoadFromFile(fileName);
    } catch (const std::exception&) {
        m_picture.SetGraphic(nullptr);
    }
    const TGraphic* graphic = m_picture.Graphic();
    if (graphic == nullptr || graphic->Empty()) {
        m_caption->clear();
        return;
    }
    m_caption->setText(QStringLiteral("%1 x %2 pixels, %3")
                           .arg(graphic->Width())
                           .arg(graphic->Height())
                           .arg(FormatDescription(fileName)));
}

QString TPicturePreview::Caption() const {
    return m_caption->text();
}

void TPicturePreview::Render() {
    // An animation's first frame arrives while its first drawing is under way; that drawing
    // shows the latest picture when it ends.
    if (m_rendering) {
        return;
    }
    const QScopedValueRollback rendering(m_rendering, true);
    m_shown = QImage();
    TGraphic* graphic = m_picture.Graphic();
    if (graphic != nullptr && !graphic->Empty()) {
        const TRect place = FittedRect(*graphic);
        try {
            DrawGraphic(*graphic, place);
            m_shown = GraphicImage(m_screen);
        } catch (const std::exception&) {
            // A picture that cannot be drawn shows as an empty pane, like one that could
            // not be read.
        }
    }
    m_view->setPixmap(QPixmap::fromImage(m_shown));
    emit Shown(m_shown);
}

// On white, like the picture control. A GIF document is drawn through the rendering layer
// directly so that its painter runs on this pane's clock.
void TPicturePreview::DrawGraphic(TGraphic& graphic, const TRect& rect) {
    if (m_screen.Width() != rect.Width() || m_screen.Height() != rect.Height()) {
        m_screen.SetSize(rect.Width(), rect.Height());
    }
    TCanvas& canvas = m_screen.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect(rect);
    if (auto* document = dynamic_cast<TGIFImage*>(&graphic)) {
        DrawDocument(*document, canvas, rect, m_clock);
    } else {
        canvas.StretchDraw(rect, graphic);
    }
}

}  // namespace pixmoor
