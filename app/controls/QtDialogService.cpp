/*
 * Shows the wizard's dialogs with Qt widgets. ExecutePictureDialog builds a non-native
 * QFileDialog, copies the TPictureDialog settings onto it and adds a preview pane to its grid
 * layout. It then writes the first chosen file back into the settings. Error boxes, modal forms
 * and colour choice go straight to QMessageBox, QDialog::exec and QColorDialog. NameFilters
 * converts the pipe-separated filter string into Qt's list of name filters.
 */
#include "app/controls/QtDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

#include "app/controls/PicturePreview.h"
#include "platform/FileFormats.h"

namespace pixmoor {

namespace {

// The preview pane beside the file list, following the file under the cursor.
void AddPreviewPane(QFileDialog& dialog) {
    // A dialog whose layout is not a grid simply gets no preview pane.
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    if (layout == nullptr) {
        return;
    }
    auto* preview = new TPicturePreview(&dialog);
    // Placed in a new column to the right of the existing ones, spanning every row.
    layout->addWidget(preview, 0, layout->columnCount(), layout->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->ShowFile(path.toStdString()); });
    // The file the dialog opens with is selected without becoming current.
    if (!dialog.selectedFiles().isEmpty()) {
        preview->ShowFile(dialog.selectedFiles().constFirst().toStdString());
    }
}

void ApplySettings(QFileDialog& dialog, const TPictureDialog& settings) {
    const bool open = settings.Kind() == TPictureDialogKind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // File must exist applies only to opening; a save dialog accepts any name.
    const bool mustExist = settings.Options.count(TOpenOption::ofFileMustExist) != 0;
    dialog.setFileMode(open && mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is switched off whenever
    // ofOverwritePrompt is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     settings.Options.count(TOpenOption::ofOverwritePrompt) == 0);
    dialog.setSizeGripEnabled(settings.Options.count(TOpenOption::ofEnableSizing) != 0);
    // An empty filter falls back to the filter of every registered format.
    dialog.setNameFilters(NameFilters(settings.Filter.empty() ? GraphicFilter() : settings.Filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.DefaultExt));
    if (!settings.FileName.empty()) {
        dialog.selectFile(QString::fromStdString(settings.FileName));
    }
}

}  // namespace

bool TQtDialogService::ExecutePictureDialog(TPictureDialog& settings) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(settings.Title),
                       QString::fromStdString(settings.InitialDir));
    // Qt's own dialog, since a platform-native one has no room for the preview pane.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ApplySettings(dialog, settings);
    AddPreviewPane(dialog);
    // Cancelling, or accepting with nothing selected, leaves FileName as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    settings.FileName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

void TQtDialogService::ShowError(const std::string& message) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                          QString::fromStdString(message), QMessageBox::Ok);
}

int TQtDialogService::ShowModal(QDialog& form) {
    return form.exec();
}

std::optional<TColor> TQtDialogService::ChooseColor(TColor current, const std::string& title) {
    const QColor chosen =
        QColorDialog::getColor(QColor(GetRValue(current), GetGValue(current), GetBValue(current)),
                               QApplication::activeWindow(), QString::fromStdString(title));
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    // QColor channels range over 0..255, so the casts lose nothing.
    return RGB(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue()));
}

QStringList NameFilters(const std::string& filter) {
    // "JPEG Image File (*.jpg)|*.jpg;*.jpeg" splits into two parts and yields "JPEG Image File
    // (*.jpg *.jpeg)". The description's own " (*.jpg)" is cut off and replaced by the patterns.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time. A trailing description without patterns is dropped, and an
    // empty string splits into one part and gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype bracket = description.lastIndexOf(QStringLiteral(" ("));
        if (bracket >= 0 && description.endsWith(QLatin1Char(')'))) {
            description.truncate(bracket);
        }
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

}  // namespace pixmoor
