#pragma once

#include <QObject>
#include <optional>
#include <set>
#include <string>

#include "platform/Color.h"

class QDialog;

namespace pixmoor {

class TDialogService;

enum class TOpenOption {
    ofOverwritePrompt,
    ofHideReadOnly,
    ofPathMustExist,
    ofFileMustExist,
    ofEnableSizing,
    ofDontAddToRecent
};
using TOpenOptions = std::set<TOpenOption>;

enum class TPictureDialogKind { Open, Save };

// The settings of an open or save dialog with a picture preview pane. Showing it is the
// dialog service's job, so tests can answer in place of a user. A filter is a list of
// "description|patterns" pairs joined by "|"; an empty one offers every registered
// picture format.
class TPictureDialog : public QObject {
    Q_OBJECT

public:
    TPictureDialog(QObject* parent, TDialogService& service, TPictureDialogKind kind);

    TPictureDialogKind Kind() const { return m_kind; }
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    TOpenOptions Options;

    // Shows the dialog; true when the user chose a file, whose full name is then FileName.
    bool Execute();

private:
    TDialogService& m_service;
    TPictureDialogKind m_kind;
};

// Modal dialogs and message boxes of the wizard, behind one seam.
class TDialogService {
public:
    virtual ~TDialogService() = default;
    virtual bool ExecutePictureDialog(TPictureDialog& dialog) = 0;
    // The platform's error box: the caption "Error", the error icon and an OK button.
    virtual void ShowError(const std::string& message) = 0;
    // Shows a form modally (the About box) until it is closed; returns its result.
    virtual int ShowModal(QDialog& form) = 0;
    // The platform's colour dialog, opened on the current colour; none when cancelled.
    virtual std::optional<TColor> ChooseColor(TColor current, const std::string& title) = 0;
};

}  // namespace pixmoor
