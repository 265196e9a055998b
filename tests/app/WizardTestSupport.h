#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/PictureDialog.h"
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

    // nullopt cancels the dialog.
    std::deque<std::optional<std::string>> Answers;
    std::vector<Shown> Dialogs;
    std::vector<std::string> Errors;
};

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
