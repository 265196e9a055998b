#include <QApplication>
#include <QScreen>

#include "app/MainForm.h"
#include "app/QtDialogService.h"
#include "app/core/PictureFormats.h"
#include "platform/Display.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brovik"));
    QApplication::setApplicationName(QStringLiteral("Pixmoor"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        pixmoor::SetDisplayDepth(screen->depth());
    }
    const pixmoor::PictureFormatsScope formats;
    pixmoor::TQtDialogService dialogs;
    pixmoor::TfrmMain form(dialogs);
    // `pixmoor FILE` starts with the file's path filled in, as if it had been dropped.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
        form.OpenSource(arguments.at(1).toStdString());
    }
    form.show();
    return QApplication::exec();
}
