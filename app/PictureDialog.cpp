#include "app/PictureDialog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <ranges>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/FileFormats.h"
#include "platform/ImageBridge.h"
#include "platform/MainThread.h"

namespace pixmoor {

namespace {

constexpr int PreviewSide = 150;

// An animation's painter hands its drawing to the main thread; the event loop runs those
// steps as soon as they arrive instead of waiting for the next user event.
void PumpSynchronizeFromEventLoop() {
    SetSynchronizeWakeUp([] {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application, [] { CheckSynchronize(); }, Qt::QueuedConnection);
        }
    });
}

std::string FormatDescription(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const TFileFormat& format : std::views::reverse(RegisteredFileFormats())) {
        if (format.Extension == extension) {
            return format.Description;
        }
    }
    return {};
}

// The picture shrunk to fit the view and centred; small pictures keep their size.
QRect FittedRect(const TGraphic& graphic, const QSize& area) {
    QSize size(graphic.Width(), graphic.Height());
    if (size.width() > area.width() || size.height() > area.height()) {
        size.scale(area, Qt::KeepAspectRatio);
    }
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

// Draws the holder's graphic as the picture machinery draws it, so an animated GIF shows
// its current frame at every paint.
class TPreviewView : public QWidget {
public:
    TPreviewView(const TPicture& picture, QWidget* parent) : QWidget(parent), m_picture(picture) {
        setFixedSize(PreviewSide, PreviewSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TGraphic* graphic = m_picture.Graphic();
        if (graphic == nullptr || graphic->Empty()) {
            return;
        }
        const QRect place = FittedRect(*graphic, size());
        if (place.isEmpty()) {
            return;
        }
        TBitmap pixels;
        pixels.SetPixelFormat(TPixelFormat::pf32bit);
        pixels.SetSize(place.width(), place.height());
        try {
            graphic->Draw(pixels.Canvas(), Bounds(0, 0, place.width(), place.height()));
        } catch (const std::exception&) {
            // A picture that fails to draw shows as an empty pane, like one that failed
            // to load.
            return;
        }
        QPainter(this).drawImage(place, CopyToImage(pixels));
    }

private:
    const TPicture& m_picture;
};

}  // namespace

TPictureDialog::TPictureDialog(QObject* parent, TDialogService& service, TPictureDialogKind kind)
    : QObject(parent), m_service(service), m_kind(kind) {}

bool TPictureDialog::Execute() {
    return m_service.ExecutePictureDialog(*this);
}

TPicturePreview::TPicturePreview(QWidget* parent)
    : QWidget(parent), m_view(new TPreviewView(m_picture, this)), m_caption(new QLabel(this)) {
    PumpSynchronizeFromEventLoop();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_caption);
    layout->addStretch();
    m_caption->setAlignment(Qt::AlignHCenter);
    m_caption->setWordWrap(true);
    m_caption->setFixedWidth(PreviewSide);
    m_picture.OnChange = [this](TObject&) { m_view->update(); };
}

// The holder goes with the pane; its document stops its painters on the way out, which
// must happen while the view they notify still exists.
TPicturePreview::~TPicturePreview() {
    m_picture.SetGraphic(nullptr);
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
                           .arg(QString::fromStdString(FormatDescription(fileName))));
}

}  // namespace pixmoor
