// Writes a picture of each wizard page for the README:
//   pixmoor-screenshots OUT_FOLDER [PREVIEW.bmp]
// Run offscreen (QT_QPA_PLATFORM=offscreen). PREVIEW.bmp, or else a drawn 300 x 200 sample
// picture, is fitted into the default limits and shown on the preview page as a converted
// avatar would be.
#include <QApplication>
#include <QTabWidget>
#include <iostream>

#include "app/ImageControl.h"
#include "app/MainForm.h"
#include "app/QtDialogService.h"
#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/PictureFormats.h"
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

void ShowPreview(pixmoor::TfrmMain& form, pixmoor::TBitmap source) {
    const pixmoor::TFitResult fit = pixmoor::FitToLimits(source.Width(), source.Height(), 102, 102);
    pixmoor::TBitmap avatar;
    if (fit.Resize) {
        avatar.SetSize(fit.TargetWidth, fit.TargetHeight);
        pixmoor::TSilentProgress silent;
        pixmoor::ResampleBilinear(source, avatar, silent);
    } else {
        avatar = source;
    }
    auto* image = form.findChild<pixmoor::TImage*>(QStringLiteral("Image1"));
    image->resize(avatar.Width(), avatar.Height());
    image->Picture().SetGraphic(&avatar);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: pixmoor-screenshots OUT_FOLDER [PREVIEW.bmp]\n";
        return 2;
    }
    const pixmoor::PictureFormatsScope formats;
    pixmoor::TQtDialogService dialogs;
    pixmoor::TfrmMain form(dialogs);
    pixmoor::TBitmap preview = SamplePicture();
    if (argc > 2) {
        preview.LoadFromFile(argv[2]);
    }
    ShowPreview(form, std::move(preview));
    form.show();
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const QString name = QString::fromLatin1(argv[1]) + QStringLiteral("/page%1.png").arg(page);
        if (!form.grab().save(name)) {
            std::cerr << "cannot write " << name.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
