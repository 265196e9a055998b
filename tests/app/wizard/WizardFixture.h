#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "app/controls/ImageControl.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/MainForm.h"
#include "platform/Bitmap.h"
#include "platform/Format.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {

// The wizard's window, shown offscreen, with its dialogs answered by script, its help
// recorded and its settings in a folder of the test's own; driven through its buttons as a
// user drives it.
class Wizard : public testing::Test {
protected:
    Wizard() { Open(); }

    void Open() {
        form = std::make_unique<TfrmMain>(dialogs, help);
        form->show();
    }

    template <class T = QWidget>
    T* Child(const char* name) const {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    int Page() const { return Child<QTabWidget>("PageControl")->currentIndex(); }
    void Click(const char* button) const { Child<QPushButton>(button)->click(); }
    void Trigger(const char* item) const { Child<QAction>(item)->trigger(); }
    QPushButton& NextButton() const { return *Child<QPushButton>("btnNext"); }
    TImage& Image1() const { return *Child<TImage>("Image1"); }
    QCheckBox& Transparent() const { return *Child<QCheckBox>("CheckBox1"); }
    bool ErrorLabelShown() const { return !Child<QLabel>("lblError")->isHidden(); }

    // From any page up to the select-image page, then Next with the path typed in.
    void Convert(const std::string& path) {
        while (Page() > 1) {
            Click("btnPrev");
        }
        if (Page() == 0) {
            Click("btnNext");
        }
        Child<QLineEdit>("edtImagePath")->setText(QString::fromStdString(path));
        Click("btnNext");
    }
    void SaveAs(const std::string& path, int quality = 100) {
        Child<QSlider>("TrackBar1")->setValue(quality);
        dialogs.Answers.push_back(path);
        Click("btnNext");
    }
    const TBitmap& Avatar() const {
        const auto* bitmap = dynamic_cast<const TBitmap*>(Image1().Picture().Graphic());
        EXPECT_NE(bitmap, nullptr) << "the preview holds no avatar bitmap";
        static const TBitmap none;
        return bitmap != nullptr ? *bitmap : none;
    }
    // How the saved sizes write a size: bytes below 1 KB, else KB with one decimal.
    static std::string Size(std::uintmax_t bytes) {
        return bytes < 1024 ? Format("%ju bytes", bytes)
                            : Format("%.1f KB", static_cast<double>(bytes) / 1024);
    }
    std::string Stored(const char* name) const {
        return ReadRegString(SettingsKey, name, "(unset)");
    }

    const test::SettingsSandbox settings;
    const test::TempDir folder;
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    std::unique_ptr<TfrmMain> form;
};

}  // namespace pixmoor
