/*
 * Puts content on the system clipboard through Qt and reads it back, answering false or nullopt
 * when there is no QGuiApplication. Writing builds one QMimeData that holds the bitmap as an image
 * and each named format's bytes under every MIME type listed for it. Reading returns the bytes of
 * the first listed MIME type present, or the clipboard image flattened onto white as a 24-bit
 * TBitmap.
 */
#include "qtgraphics/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "qtgraphics/ImageBridge.h"

namespace pixmoor::qtclipboard {

namespace {

// The system clipboard; none in a program without a graphical application.
QClipboard* SystemClipboard() {
    // qobject_cast yields null both with no application and with a plain QCoreApplication.
    // QGuiApplication::clipboard is called only when a GUI application exists.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

const QMimeData* ClipboardMimeData() {
    const QClipboard* clipboard = SystemClipboard();
    return clipboard != nullptr ? clipboard->mimeData() : nullptr;
}

}  // namespace

bool SetContent(const TClipboardContent& content, const TClipboardMimeTypes& mimeTypes) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto data = std::make_unique<QMimeData>();
    if (content.Bitmap) {
        data->setImageData(CopyToImage(*content.Bitmap));
    }
    // A format with no entry in mimeTypes is skipped, so it never reaches the clipboard.
    for (const auto& [format, bytes] : content.Data) {
        const QByteArray block(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size()));
        const auto types = mimeTypes.find(format);
        if (types == mimeTypes.end()) {
            continue;
        }
        for (const std::string& mimeType : types->second) {
            data->setData(QString::fromStdString(mimeType), block);
        }
    }
    // setMimeData takes ownership of the QMimeData, hence release rather than letting the
    // unique_ptr delete it.
    clipboard->setMimeData(data.release());
    return true;
}

bool HasImage() {
    const QMimeData* data = ClipboardMimeData();
    return data != nullptr && data->hasImage();
}

bool HasAny(const std::vector<std::string>& mimeTypes) {
    const QMimeData* data = ClipboardMimeData();
    // With no clipboard the answer is false. Otherwise it is true if any one of the listed types
    // is offered.
    return data != nullptr &&
           std::any_of(mimeTypes.begin(), mimeTypes.end(), [data](const std::string& type) {
               return data->hasFormat(QString::fromStdString(type));
           });
}

std::optional<std::vector<std::uint8_t>> Data(const std::vector<std::string>& mimeTypes) {
    const QMimeData* data = ClipboardMimeData();
    if (data == nullptr) {
        return std::nullopt;
    }
    // The order of mimeTypes sets the preference: the first type the clipboard offers wins, and
    // the rest are not consulted.
    for (const std::string& type : mimeTypes) {
        const QString name = QString::fromStdString(type);
        if (data->hasFormat(name)) {
            const QByteArray block = data->data(name);
            return std::vector<std::uint8_t>(block.begin(), block.end());
        }
    }
    return std::nullopt;
}

std::optional<TBitmap> Bitmap() {
    const QMimeData* data = ClipboardMimeData();
    if (data == nullptr || !data->hasImage()) {
        return std::nullopt;
    }
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) {
        return std::nullopt;
    }
    // Pictures copied with transparent parts are drawn on white, as icons are.
    QImage onWhite(image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // The QPainter is a temporary that ends with this statement, so drawing is complete before
    // onWhite is copied.
    QPainter(&onWhite).drawImage(0, 0, image);
    TBitmap bitmap;
    // The bitmap gets its format and size before CopyFromImage, which writes only within the
    // bitmap's bounds.
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(image.width(), image.height());
    CopyFromImage(onWhite, bitmap, {0, 0});
    return bitmap;
}

}  // namespace pixmoor::qtclipboard
