// Writes a picture of each wizard page for the README:
//   pixmoor-screenshots OUT_FOLDER [PREVIEW.bmp]
// Run offscreen (QT_QPA_PLATFORM=offscreen). PREVIEW.bmp, when given, is fitted into the
// default limits and shown on the preview page as a converted avatar would be.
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

void ShowPreview(pixmoor::TfrmMain& form, const std::string& fileName) {
    pixmoor::TBitmap source;
    source.LoadFromFile(fileName);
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
    if (argc > 2) {
        ShowPreview(form, argv[2]);
    }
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
