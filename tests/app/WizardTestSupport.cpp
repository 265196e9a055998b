/*
 * Support for the widget tests. ScriptedDialogs records each dialog request and answers it from
 * queues, consumed front-first. PumpUntil, PressKey and TypeText drive the event loop and send
 * synthetic input. OpenPreviewPage clicks a wizard through to its preview page. SettingsSandbox
 * redirects Qt's user-scope INI settings to a temporary folder and keeps a stack of live
 * sandboxes, so they must be destroyed in reverse order of creation.
 */
#include "tests/app/WizardTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <fstream>

#include "app/core/ColorText.h"
#include "app/settings/SettingsStore.h"
#include "platform/Bitmap.h"

namespace pixmoor::test {

bool ScriptedDialogs::ExecutePictureDialog(TPictureDialog& dialog) {
    // The request is recorded before the queue is checked, so cancelled dialogs appear in Dialogs
    // too.
    Dialogs.push_back({dialog.Title, dialog.InitialDir, dialog.FileName});
    // An empty queue cancels without consuming anything; a nullopt at the front cancels and is
    // consumed, so the next dialog gets the following answer.
    if (Answers.empty() || !Answers.front()) {
        if (!Answers.empty()) {
            Answers.pop_front();
        }
        return false;
    }
    dialog.FileName = *Answers.front();
    Answers.pop_front();
    return true;
}

int ScriptedDialogs::ShowModal(QDialog& form) {
    ModalForms.push_back(form.objectName().toStdString());
    form.show();
    if (WhileShown) {
        WhileShown(form);
    }
    form.hide();
    // The result is whatever WhileShown left on the form by accepting or rejecting it; without
    // WhileShown it is the form's existing result.
    return form.result();
}

std::optional<TColor> ScriptedDialogs::ChooseColor(TColor current, const std::string& title) {
    ColorDialogs.push_back(title + " " + ColorText(current));
    if (Colors.empty()) {
        return std::nullopt;
    }
    const TColor chosen = Colors.front();
    Colors.pop_front();
    return chosen;
}

bool PumpUntil(const std::function<bool()>& condition) {
    // The ticking timer only makes sure that the wait for the next event ends.
    QTimer tick;
    // Without this 10 ms tick, WaitForMoreEvents could block indefinitely, and neither the
    // condition nor the 30 000 ms deadline would be checked again.
    tick.start(10);
    const QDeadlineTimer never(30000);
    // The condition is tested before any waiting, so one that already holds returns true without
    // pumping.
    while (!condition()) {
        if (never.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PressKey(QWidget& receiver, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&receiver, &press);
}

void TypeText(QWidget& receiver, const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) {
        // Key_unknown carrying text makes the receiver insert that character. Only presses are
        // sent, with no key releases.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&receiver, &press);
    }
}

void OpenPreviewPage(QWidget& wizard, const TempDir& folder) {
    const std::string picture = folder.File("small.bmp").string();
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.SaveToFile(picture);
    auto* next = wizard.findChild<QPushButton*>(QStringLiteral("btnNext"));
    // The first Next leaves the welcome page. The path must be set before the second Next, which
    // converts the 4 x 4 bitmap and shows the preview.
    next->click();
    wizard.findChild<QLineEdit*>(QStringLiteral("edtImagePath"))
        ->setText(QString::fromStdString(picture));
    next->click();
}

namespace {

void PointSettingsAt(const std::filesystem::path& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
}

// The sandboxes alive now, innermost last.
std::vector<std::filesystem::path>& Sandboxes() {
    // A function-local static, so one stack is shared by every sandbox for the whole run.
    static std::vector<std::filesystem::path> folders;
    return folders;
}

}  // namespace

SettingsSandbox::SettingsSandbox() {
    Sandboxes().push_back(m_folder.Path());
    PointSettingsAt(m_folder.Path());
}

// Hands the settings back to the sandbox around this one.
SettingsSandbox::~SettingsSandbox() {
    Sandboxes().pop_back();
    // Only when an outer sandbox remains is the path moved back to it.
    if (!Sandboxes().empty()) {
        PointSettingsAt(Sandboxes().back());
    }
}

std::filesystem::path SettingsSandbox::File() const {
    // Produces folder/SettingsOrganization/SettingsApplication.ini, the layout QSettings uses for
    // IniFormat at user scope.
    return m_folder.Path() / SettingsOrganization / (std::string(SettingsApplication) + ".ini");
}

void SettingsSandbox::WriteFile(const std::string& text) const {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << text;
    // Qt's settings notice a change by the file's size and time: give every edit a time of
    // its own, as edits made by hand seconds apart have.
    static int edits = 0;
    // The counter is shared by all sandboxes and only grows. The third edit is stamped three
    // seconds ahead of now, so even writes made within one second get distinct times.
    std::filesystem::last_write_time(
        File(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++edits));
}

void SettingsSandbox::MakeUnwritable() const {
    // Creates an empty file and points settings at it, so Qt would have to create the organisation
    // folder inside a file.
    std::ofstream(m_folder.File("not-a-folder"));
    PointSettingsAt(m_folder.File("not-a-folder"));
}

}  // namespace pixmoor::test
