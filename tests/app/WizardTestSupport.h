#pragma once

#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controls/PictureDialog.h"
#include "app/help/HelpEngine.h"
#include "tests/support/Fixtures.h"

namespace pixmoor::test {

// Answers the wizard's dialogs in place of a user: each picture dialog takes the next
// scripted file name, or is cancelled when none is left. Remembers what was shown.
class ScriptedDialogs : public TDialogService {
public:
    struct Shown {
        std::string Title;
        std::string InitialDir;
        std::string FileName;
    };

    bool ExecutePictureDialog(TPictureDialog& dialog) override;
    void ShowError(const std::string& message) override { Errors.push_back(message); }
    // Shows the form without a modal loop, lets WhileShown act as the user, hides it
    // again and returns the result the form was left with.
    int ShowModal(QDialog& form) override;
    // Takes the next scripted colour; cancelled when none is left.
    std::optional<TColor> ChooseColor(TColor current, const std::string& title) override;

    // nullopt cancels the dialog.
    std::deque<std::optional<std::string>> Answers;
    std::vector<Shown> Dialogs;
    std::vector<std::string> Errors;
    std::function<void(QDialog&)> WhileShown;
    std::vector<std::string> ModalForms;
    std::deque<TColor> Colors;
    std::vector<std::string> ColorDialogs;
};

// A help engine that remembers what it was asked to show, and succeeds unless told not to.
class RecordingHelp : public THelpEngine {
public:
    struct Request {
        std::string HelpFile;
        THelpCommand Command;
        int Context;
        bool operator==(const Request&) const = default;
    };

    void SetPopupPosition(QPoint globalPosition) override {
        PopupPositions.push_back(globalPosition);
    }
    bool WinHelp(QWidget*, const std::string& helpFile, THelpCommand command,
                 int context) override {
        Requests.push_back({helpFile, command, context});
        return Answer;
    }

    bool Answer = true;
    std::vector<Request> Requests;
    std::vector<QPoint> PopupPositions;
};

// The form's child of that name and kind; throws when there is none, failing the test.
template <class T = QWidget>
T& Child(const QObject& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *child;
}

// Lets the event loop run (a painter's steps arrive among its events) until the
// condition holds; false when it still does not after long enough to mean never.
bool PumpUntil(const std::function<bool()>& condition);

// Sends a key press to the control, as a user pressing it there.
void PressKey(QWidget& receiver, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text into the control a character at a time, as a user at the keyboard.
void TypeText(QWidget& receiver, const std::string& text);

// Walks the wizard from its welcome page to the preview page with Next, converting a small
// bitmap written into the folder.
void OpenPreviewPage(QWidget& wizard, const TempDir& folder);

// Points the per-user settings at a fresh folder of its own for as long as it lives, then
// back at the sandbox it was made in (the test program keeps one for the whole run).
class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    // Where the wizard's settings file lies, whether it exists yet or not.
    std::filesystem::path File() const;
    // Replaces the whole file, as a user editing it by hand would.
    void WriteFile(const std::string& text) const;
    // Settings that cannot be written: their folder would have to be made inside a file.
    void MakeUnwritable() const;

private:
    TempDir m_folder;
};

}  // namespace pixmoor::test
