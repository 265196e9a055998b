// The clipboard in the window: the avatar out, a picture in as the source.
#include <QApplication>
#include <QDateTime>
#include <QSlider>
#include <QStandardPaths>
#include <filesystem>

#include "app/controls/CropView.h"
#include "app/controls/Edit.h"
#include "app/controls/ImageControl.h"
#include "app/controls/PictureDialog.h"
#include "app/core/AvatarSaving.h"
#include "app/core/SourceLoading.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/WizardTexts.h"
#include "gif/render/GIFClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Stream.h"

namespace pixmoor {

// The avatar as the chosen output would be written: the GIF file when the last file named
// in the save dialog is one (with the picture as it shows, for programs that take no GIF),
// else the picture.
void TfrmMain::pmnuCopyAvatarClick() {
    imgCrop->Settle();
    const auto* avatar = dynamic_cast<const TBitmap*>(Image1->Picture().Graphic());
    if (avatar == nullptr || avatar->Empty()) {
        QApplication::beep();
        return;
    }
    TClipboardContent content;
    if (FileTypeKey(SavePictureDialog1->FileName) == ".GIF") {
        const std::vector<std::uint8_t> gif =
            EncodeAvatar(*avatar, {TAvatarFormat::Gif, TrackBar1->value()});
        content.Bitmap = AvatarAsSaved(*avatar, gif, TAvatarFormat::Gif);
        content.Data[GIFClipboardFormat()] = gif;
    } else {
        content.Bitmap = *avatar;
    }
    if (!SetClipboardContent(content)) {
        throw EInvalidOperation(texts::ClipboardUnavailable);
    }
}

// A picture copied in a browser or an image editor becomes the source: it is written into
// the user's cache folder, a GIF as it came, anything else as a bitmap, and that file's
// path goes into the path field.
void TfrmMain::pmnuPastePictureClick() {
    if (m_busy) {
        return;
    }
    const std::filesystem::path folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    std::filesystem::create_directories(folder);
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString();
    std::filesystem::path file;
    if (std::optional<std::vector<std::uint8_t>> gif = ClipboardData(GIFClipboardFormat())) {
        file = folder / ("pasted-" + stamp + ".gif");
        TMemoryStream(std::move(*gif)).SaveToFile(file.string());
    } else if (const std::optional<TBitmap> picture = ClipboardBitmap()) {
        file = folder / ("pasted-" + stamp + ".bmp");
        picture->SaveToFile(file.string());
    } else {
        throw EInvalidOperation(texts::NoPictureOnClipboard);
    }
    edtImagePath->setText(QString::fromStdString(file.string()));
    UpdateNavigation();
}

}  // namespace pixmoor
