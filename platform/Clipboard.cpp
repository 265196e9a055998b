#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <mutex>

#include "platform/Exceptions.h"
#include "platform/ImageBridge.h"

namespace pixmoor {

namespace {

// Registered formats count up from here, as named formats always have.
constexpr TClipboardFormat FirstNamedFormat = 0xC000;
constexpr TClipboardFormat LastFormat = 0xFFFF;

struct TNamedFormats {
    std::mutex Lock;
    std::vector<std::string> Names;
    std::map<TClipboardFormat, std::vector<QString>> MimeTypes;
};

TNamedFormats& NamedFormats() {
    static TNamedFormats formats;
    return formats;
}

std::vector<QString> MimeTypesOf(TClipboardFormat format) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    const auto found = formats.MimeTypes.find(format);
    return found != formats.MimeTypes.end() ? found->second : std::vector<QString>{};
}

QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

}  // namespace

TClipboardFormat RegisterClipboardFormat(const std::string& name) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    const auto found = std::find(formats.Names.begin(), formats.Names.end(), name);
    const auto index = static_cast<TClipboardFormat>(found - formats.Names.begin());
    if (found != formats.Names.end()) {
        return FirstNamedFormat + index;
    }
    if (FirstNamedFormat + index > LastFormat) {
        throw ERangeError();
    }
    formats.Names.push_back(name);
    formats.MimeTypes[FirstNamedFormat + index] = {
        QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
            .arg(QString::fromStdString(name))};
    return FirstNamedFormat + index;
}

void AddClipboardMimeType(TClipboardFormat format, const std::string& mimeType) {
    TNamedFormats& formats = NamedFormats();
    const std::lock_guard lock(formats.Lock);
    formats.MimeTypes[format].push_back(QString::fromStdString(mimeType));
}

bool SetClipboardContent(const TClipboardContent& content) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto data = std::make_unique<QMimeData>();
    if (content.Bitmap) {
        data->setImageData(CopyToImage(*content.Bitmap));
    }
    for (const auto& [format, bytes] : content.Data) {
        const QByteArray block(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size()));
        for (const QString& mimeType : MimeTypesOf(format)) {
            data->setData(mimeType, block);
        }
    }
    clipboard->setMimeData(data.release());
    return true;
}

bool ClipboardHasFormat(TClipboardFormat format) {
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr) {
        return false;
    }
    if (format == CF_BITMAP) {
        return data->hasImage();
    }
    const std::vector<QString> types = MimeTypesOf(format);
    return std::any_of(types.begin(), types.end(),
                       [data](const QString& type) { return data->hasFormat(type); });
}

std::optional<std::vector<std::uint8_t>> ClipboardData(TClipboardFormat format) {
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    for (const QString& type : MimeTypesOf(format)) {
        if (data->hasFormat(type)) {
            const QByteArray block = data->data(type);
            return std::vector<std::uint8_t>(block.begin(), block.end());
        }
    }
    return std::nullopt;
}

std::optional<TBitmap> ClipboardBitmap() {
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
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
    QPainter(&onWhite).drawImage(0, 0, image);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(image.width(), image.height());
    CopyFromImage(onWhite, bitmap, {0, 0});
    return bitmap;
}

}  // namespace pixmoor
