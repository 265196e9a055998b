#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/controls/ProcessMessages.h"
#include "app/controls/ProgramIcon.h"
#include "app/controls/QtDialogService.h"
#include "app/core/PictureFormats.h"
#include "app/help/ApplicationHelp.h"
#include "app/help/HelpViewer.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/ProgramOptions.h"
#include "app/wizard/StartUp.h"
#include "platform/Display.h"

namespace {

// Long options (--help, --version, or a mistyped one) are answered without a window, so
// they work without a display; Qt's own options all start with a single dash.
bool AsksOnlyForAnAnswer(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--");
    });
}

// Answers the options on the command line, the arguments that Qt has not taken as its own.
std::optional<int> AnswerOptions() {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    return pixmoor::RunProgramOptions(arguments, pixmoor::ProgramHelpFile(), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksOnlyForAnAnswer(argc, argv)) {
        const QCoreApplication application(argc, argv);
        return AnswerOptions().value_or(0);
    }
    QApplication application(argc, argv);
    if (const std::optional<int> answered = AnswerOptions()) {
        return *answered;
    }
    QApplication::setOrganizationName(QStringLiteral("Brovik"));
    QApplication::setApplicationName(QStringLiteral("Pixmoor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pixmoor"));
    QApplication::setWindowIcon(pixmoor::ProgramIcon());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        pixmoor::SetDisplayDepth(screen->depth());
    }
    const pixmoor::TMainThreadStepsPump mainThreadSteps;
    const pixmoor::PictureFormatsScope formats;
    pixmoor::TQtDialogService dialogs;
    pixmoor::THelpViewer help;
    const pixmoor::TAboutBoxSettings about;
    const QStringList arguments = QCoreApplication::arguments();
    return pixmoor::RunProgram(help, about, [&] {
        auto form = std::make_unique<pixmoor::TfrmMain>(dialogs, help, about);
        // `pixmoor FILE` starts with the file's path filled in, as if it had been dropped.
        if (arguments.size() > 1) {
            form->OpenSource(arguments.at(1).toStdString());
        }
        return form;
    });
}
