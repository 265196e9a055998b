#pragma once

#include <QStringList>

#include "app/controls/PictureDialog.h"

namespace pixmoor {

// The real dialogs: Qt's own file dialog with a preview pane, QMessageBox and
// QColorDialog.
class TQtDialogService : public TDialogService {
public:
    bool ExecutePictureDialog(TPictureDialog& dialog) override;
    void ShowError(const std::string& message) override;
    int ShowModal(QDialog& form) override;
    std::optional<TColor> ChooseColor(TColor current, const std::string& title) override;
};

// "JPEG Image File (*.jpg)|*.jpg|..." as Qt name filters ("JPEG Image File (*.jpg)");
// patterns separated by ";" become space separated.
QStringList NameFilters(const std::string& filter);

}  // namespace pixmoor
