// Writes a picture of each wizard page for the README:
//   pixmoor-screenshots OUT_FOLDER [SOURCE]
// Run offscreen (QT_QPA_PLATFORM=offscreen). The wizard is walked as a user walks it: SOURCE,
// or else a drawn 300 x 200 sample picture, is typed on the select-image page and
// converted with the default limits, so the preview page shows a real avatar; then once
// more with Square ticked (page2-square.png). The user's settings are left alone.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <iostream>

#include "app/controls/QtDialogService.h"
#include "app/core/PictureFormats.h"
#include "app/help/HelpViewer.h"
#include "app/wizard/MainForm.h"
#include "platform/Bitmap.h"

namespace {

// A sunset: a sky from orange to purple with a yellow sun, so the preview has something
// to show without shipping a photo.
pixmoor::TBitmap SamplePicture() {
    pixmoor::TBitmap picture;
    picture.SetPixelFormat(pixmoor::TPixelFormat::pf24bit);
    picture.SetSize(300, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int dx = x - 150;
            const int dy = y - 120;
            const bool sun = dx * dx + dy * dy < 45 * 45;
            picture.SetPixel(x, y,
                             sun ? pixmoor::RGB(255, 230, 90)
                                 : pixmoor::RGB(static_cast<std::uint8_t>(250 - y / 2),
                                                static_cast<std::uint8_t>(140 - y / 2),
                                                static_cast<std::uint8_t>(60 + y / 2)));
        }
    }
    return picture;
}

bool SavePage(pixmoor::TfrmMain& form, const QString& folder, const QString& picture) {
    QApplication::processEvents();
    const QString name = folder + QLatin1Char('/') + picture + QStringLiteral(".png");
    if (!form.grab().save(name)) {
        std::cerr << "cannot write " << name.toStdString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: pixmoor-screenshots OUT_FOLDER [SOURCE]\n";
        return 2;
    }
    const QTemporaryDir scratch;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    std::string source =
        argc > 2 ? argv[2] : scratch.filePath(QStringLiteral("sunset.bmp")).toStdString();
    if (argc <= 2) {
        SamplePicture().SaveToFile(source);
    }
    const pixmoor::PictureFormatsScope formats;
    pixmoor::TQtDialogService dialogs;
    pixmoor::THelpViewer help;
    pixmoor::TfrmMain form(dialogs, help);
    form.show();
    auto* next = form.findChild<QPushButton*>(QStringLiteral("btnNext"));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!SavePage(form, folder, QStringLiteral("page0"))) {
        return 1;
    }
    next->click();
    form.findChild<QLineEdit*>(QStringLiteral("edtImagePath"))
        ->setText(QString::fromStdString(source));
    if (!SavePage(form, folder, QStringLiteral("page1"))) {
        return 1;
    }
    next->click();
    if (!SavePage(form, folder, QStringLiteral("page2"))) {
        return 1;
    }
    // The preview page again with Square ticked: the source with the square chosen on it.
    form.findChild<QPushButton*>(QStringLiteral("btnPrev"))->click();
    form.findChild<QCheckBox*>(QStringLiteral("chkSquare"))->click();
    next->click();
    return SavePage(form, folder, QStringLiteral("page2-square")) ? 0 : 1;
}
