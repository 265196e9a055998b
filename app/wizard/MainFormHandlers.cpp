// The window's event handlers: creation and closing, walking the pages, Browse, the
// limits, the quality slider, the Transparent box and Reset Defaults. The About box and
// help have theirs in MainFormHelp.cpp.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "app/controls/Controls.h"
#include "app/controls/CropView.h"
#include "app/controls/Edit.h"
#include "app/controls/ImageControl.h"
#include "app/controls/PictureDialog.h"
#include "app/controls/ProcessMessages.h"
#include "app/controls/UpDown.h"
#include "app/core/AvatarFormats.h"
#include "app/core/ColorText.h"
#include "app/help/ApplicationHelp.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/BackgroundButton.h"
#include "app/wizard/BusyScope.h"
#include "app/wizard/KeepAnimation.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/SavedAvatarPanel.h"
#include "app/wizard/WizardTexts.h"
#include "platform/FileName.h"
#include "platform/Format.h"
#include "platform/StringConvert.h"

namespace pixmoor {

namespace {

// Qt takes tooltip durations in milliseconds, so each hint hides after five seconds.
constexpr int HintHidePause = 5000;
// Used for both limits when FormCreate reads them and again by Reset Defaults; it lies inside the
// limits' 1 to 150 range.
constexpr int DefaultLimit = 102;
// Indices into PageControl: 0 is the welcome page, and UpdateNavigation and btnNextClick compare
// currentIndex against these two.
constexpr int SelectImagePage = 1;
constexpr int ShowImagePage = 2;
constexpr int ProgressMaximum = 100;

// QString::fromUtf8 reads the char array as UTF-8 up to its terminating null.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The save button's hint names the extensions an avatar can be saved under.
std::string SaveHint() {
    return texts::SaveHintStart + AvatarExtensionChoice("'");
}

// adjustSize refits the label to its new text, so a wider number such as 100 after 5 is not
// clipped.
void ShowQuality(QLabel& label, int quality) {
    label.setText(Text(Format(texts::QualityLabel, quality)));
    label.adjustSize();
}

}  // namespace

// Restores the saved settings into the controls. SetColor comes before SetBackground, so the
// saved-avatar panel receives the restored colour rather than the button's initial one. Integer
// settings count as ticked when nonzero, which matches the 1 or 0 that the handlers write.
void TfrmMain::FormCreate() {
    // Only widgets that already exist when this runs get the five-second hint time.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->setToolTipDuration(HintHidePause);
    }
    // The wizard always opens on the welcome page. UpdateNavigation then disables Prev there.
    PageControl->setCurrentIndex(0);
    gbLimits->setToolTip(Text(texts::LimitsHint));
    UpdateNavigation();
    // Makes the label match the slider's starting value before the slider has ever moved.
    ShowQuality(*lblCompression, TrackBar1->value());
    udHeight->SetPosition(ReadRegInteger(SettingsKey, SettingsHeight, DefaultLimit));
    udWidth->SetPosition(ReadRegInteger(SettingsKey, SettingsWidth, DefaultLimit));
    SetApplicationHelpFile(ProgramHelpFile());
    // The limit is stored in whole kilobytes, as written by edtSizeLimitExit.
    m_savedAvatar->SetSizeLimitKB(ReadRegInteger(SettingsKey, SettingsSizeLimit, 0));
    pmnuSmoothShrinking->setChecked(ReadRegInteger(SettingsKey, SettingsSmooth, 0) != 0);
    IgnoreOrientationItem()->setChecked(ReadRegInteger(SettingsKey, SettingsIgnoreOrientation, 0) !=
                                        0);
    m_keepAnimation->Box().setChecked(ReadRegInteger(SettingsKey, SettingsKeepAnimation, 0) != 0);
    // A colour spoilt by hand in the settings file leaves the default.
    m_background->SetColor(
        ColorFromText(ReadRegString(SettingsKey, SettingsBackground, "")).value_or(clWhite));
    m_savedAvatar->SetBackground(m_background->Color());
    chkSquare->setChecked(ReadRegInteger(SettingsKey, SettingsSquare, 0) != 0);
}

// Only the two limits are written here. The other settings are written by their own handlers at
// the moment they change.
void TfrmMain::FormClose() {
    WriteRegInteger(SettingsKey, SettingsWidth, udWidth->Position());
    WriteRegInteger(SettingsKey, SettingsHeight, udHeight->Position());
}

// Sets Next's caption, hint and help context from the page. btnNextClick reads the caption to
// decide between advancing and saving, so this must run after every page change.
void TfrmMain::UpdateNavigation() {
    const int page = PageControl->currentIndex();
    btnPrev->setEnabled(page != 0);
    btnNext->setEnabled(true);
    if (page == SelectImagePage) {
        edtImagePath->setFocus();
    }
    // On page 2 the button reads Save and its hint lists the extensions. On pages 0 and 1 it reads
    // Next.
    const bool save = page == ShowImagePage;
    btnNext->setText(Text(save ? texts::SaveCaption : texts::NextCaption));
    btnNext->setToolTip(save ? Text(SaveHint()) : Text(texts::NextHint));
    btnNext->setProperty(HelpContextProperty,
                         save ? texts::SaveHelpContext : texts::NextHelpContext);
    // A failed file test shows lblError; hiding it here stops the message from lingering after a
    // page change or a Browse.
    lblError->hide();
}

// The busy scope covers only the file test and the conversion. It ends before the page moves or
// the save dialog opens.
void TfrmMain::btnNextClick() {
    if (m_busy) {
        return;
    }
    {
        const TBusyScope busy(*this);
        if (PageControl->currentIndex() == SelectImagePage) {
            // Read once: the field stays editable while the conversion keeps the window alive.
            const std::string path = edtImagePath->text().toStdString();
            // The bar restarts at 0 for each attempt and becomes visible under the path field.
            prbResize->setValue(0);
            prbResize->show();
            // A file that fails the test returns before the page change, so the user stays on the
            // select page with the error shown.
            if (!TestImageFile(path)) {
                QApplication::beep();
                lblError->show();
                return;
            }
            // A value of 1 shows movement at once. ProcessMessages paints the bar before the long
            // conversion starts.
            prbResize->setValue(1);
            ProcessMessages();
            ConvertImage(path, udWidth->Position(), udHeight->Position());
            // Browse later opens in this folder, because btnBrowseClick reads SettingsLoad.
            WriteRegString(SettingsKey, SettingsLoad, ExtractFilePath(path));
        }
    }
    // Page 0 or 1 still reads Next, so the page advances. On page 2 the caption is Save, so the
    // avatar is saved instead.
    if (btnNext->text() != Text(texts::SaveCaption)) {
        PageControl->setCurrentIndex(PageControl->currentIndex() + 1);
        UpdateNavigation();
    } else {
        SaveAvatar();
    }
}

void TfrmMain::btnPrevClick() {
    // The index check keeps the page from stepping below 0.
    if (m_busy || PageControl->currentIndex() == 0) {
        return;
    }
    PageControl->setCurrentIndex(PageControl->currentIndex() - 1);
    UpdateNavigation();
}

void TfrmMain::btnBrowseClick() {
    if (m_busy) {
        return;
    }
    // SettingsLoad is the folder of the last converted file; Reset Defaults clears it.
    OpenPictureDialog1->InitialDir = ReadRegString(SettingsKey, SettingsLoad, "");
    // The dialog is seeded with whatever path is typed in the field.
    OpenPictureDialog1->FileName = edtImagePath->text().toStdString();
    if (OpenPictureDialog1->Execute()) {
        edtImagePath->setText(Text(OpenPictureDialog1->FileName));
    }
    // Runs even when the dialog is cancelled. It hides lblError and, on page 1, returns the focus
    // to the path field.
    UpdateNavigation();
}

void TfrmMain::btnExitClick() {
    close();
}

// Runs on every step while the slider is dragged, because BindEvents connects it to valueChanged.
void TfrmMain::TrackBar1Change() {
    ShowQuality(*lblCompression, TrackBar1->value());
    m_keepAnimation->Refresh();
    m_savedAvatar->AvatarChanged();
    SaveSettingChanged();
}

// The preview page asks the user to compress the avatar and save it again when the saved
// file is too large, so whatever changes that file lets Save be used again.
void TfrmMain::SaveSettingChanged() {
    // SaveAvatar disables Next after a successful save. This re-enables it, and it is called by
    // the slider, the Transparent box, the background, Smooth Shrinking and the size-limit edit.
    btnNext->setEnabled(true);
}

void TfrmMain::edtMaxWidthExit() {
    LimitEditExit(*udWidth);
}

void TfrmMain::edtMaxHeightExit() {
    LimitEditExit(*udHeight);
}

// Clamps only values above the maximum: 300 typed into a field whose up-down allows at most 150
// becomes "150". The edit's three-character length limits input to 999.
void TfrmMain::LimitEditExit(TUpDown& upDown) {
    QLineEdit& edit = upDown.Associate();
    if (StrToInt(edit.text().toStdString()) > upDown.Max()) {
        edit.setText(QString::number(upDown.Max()));
    }
}

// Returns the preview, paths and remembered folders to their starting state without changing the
// page. The limits set here reach the settings only when FormClose writes them.
void TfrmMain::pmnuResetDefaultsClick() {
    if (m_busy) {
        return;
    }
    udHeight->SetPosition(DefaultLimit);
    udWidth->SetPosition(DefaultLimit);
    edtMaxWidth->setText(QString::number(DefaultLimit));
    edtMaxHeight->setText(QString::number(DefaultLimit));
    edtImagePath->clear();
    Image1->Picture().SetGraphic(nullptr);
    Image1->SetTransparent(false);
    // The empty preview goes back to the 102 x 102 limit size it has when built.
    Image1->resize(udWidth->Position(), udHeight->Position());
    Image1->SetProportional(true);
    Image1->SetStretch(false);
    CheckBox1->hide();
    m_background->AvatarShown(nullptr);
    m_keepAnimation->Forget();
    imgCrop->Clear();
    m_converted.reset();
    // TConversionShown::Started sets the bar's maximum to the last row count. Restoring 100 puts
    // the next load's first stage, maximum / 3, at 33.
    prbResize->setMaximum(ProgressMaximum);
    // With both folders empty, Browse opens with no initial folder and SaveAvatar falls back to
    // FirstSaveFolder.
    WriteRegString(SettingsKey, SettingsLoad, "");
    WriteRegString(SettingsKey, SettingsSave, "");
    m_savedAvatar->AvatarChanged();
}

// Runs also when GifSourceLoaded sets the box from code, because it is connected to toggled.
void TfrmMain::CheckBox1Click() {
    Image1->SetTransparent(CheckBox1->isChecked());
    Image1->update();
    SaveSettingChanged();
    m_savedAvatar->AvatarChanged();
}

void TfrmMain::edtSizeLimitExit() {
    const std::optional<std::size_t> limit = m_savedAvatar->SizeLimit();
    // Bytes become whole kilobytes, rounded down: a limit of 20500 bytes is stored as 20. No limit
    // is stored as 0.
    WriteRegInteger(SettingsKey, SettingsSizeLimit, limit ? static_cast<int>(*limit / 1024) : 0);
}

void TfrmMain::pmnuShowAsSavedClick() {
    // Only the box is set here. The box's toggled signal sets the menu item back, which stops
    // without a loop because setChecked emits nothing when the state is unchanged.
    m_savedAvatar->ShowAsSavedBox().setChecked(pmnuShowAsSaved->isChecked());
}

void TfrmMain::chkKeepAnimationClick() {
    // Stored as 1 or 0, the form FormCreate reads back with its nonzero test.
    WriteRegInteger(SettingsKey, SettingsKeepAnimation, m_keepAnimation->Box().isChecked() ? 1 : 0);
    m_keepAnimation->Refresh();
    btnNext->setEnabled(true);
    m_savedAvatar->AvatarChanged();
}

void TfrmMain::btnBackgroundChosen() {
    // The colour is stored as text and read back in FormCreate through ColorFromText.
    WriteRegString(SettingsKey, SettingsBackground, ColorText(m_background->Color()));
    m_savedAvatar->SetBackground(m_background->Color());
    SaveSettingChanged();
}

void TfrmMain::pmnuSmoothShrinkingClick() {
    // Qt flips a checkable action before emitting triggered, so isChecked already holds the new
    // state here.
    WriteRegInteger(SettingsKey, SettingsSmooth, pmnuSmoothShrinking->isChecked() ? 1 : 0);
    SaveSettingChanged();
}

}  // namespace pixmoor
