// The avatar's road through the window: the validity test, the conversion shown on the
// progress bar and in the preview, and the save.
#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <exception>

#include "app/controls/ImageControl.h"
#include "app/controls/PictureDialog.h"
#include "app/controls/ProcessMessages.h"
#include "app/controls/UpDown.h"
#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/SourceLoading.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/BackgroundButton.h"
#include "app/wizard/KeepAnimation.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/SaveFolder.h"
#include "app/wizard/SavedAvatarPanel.h"
#include "platform/AtomicFile.h"
#include "platform/FileName.h"

namespace pixmoor {

// The conversion's stages on prbResize, with the window kept alive between them, and a
// GIF source's transparency on the preview and the Transparent box.
class TfrmMain::TConversionShown : public TConversionProgress {
public:
    explicit TConversionShown(TfrmMain& form) : m_form(form), m_bar(*form.prbResize) {}

    void LoadingStarted() override { m_bar.setValue(m_bar.maximum() / 3); }
    void GifSourceLoaded(bool transparent) override {
        m_form.Image1->SetTransparent(transparent);
        // Runs the box's click handler when this changes its state, as a click would.
        m_form.CheckBox1->setChecked(transparent);
    }
    void SourceLoaded(int, int) override {
        m_bar.setValue(m_bar.maximum() / 2);
        ProcessMessages();
    }
    void Fitted() override {
        m_bar.setValue(m_bar.maximum());
        ProcessMessages();
    }
    void Started(int lastRow) override {
        m_bar.setValue(0);
        m_bar.setMaximum(lastRow);
        ProcessMessages();
    }
    void RowStarting(int row) override { m_bar.setValue(row); }
    void RowDone(int) override { ProcessMessages(); }

private:
    TfrmMain& m_form;
    QProgressBar& m_bar;
};

bool TfrmMain::TestImageFile(const std::string& FileName) {
    bool result = false;
    const std::string key = FileTypeKey(FileName);
    if (IsSourceKey(key)) {
        try {
            Image1->Picture().SetGraphic(nullptr);
            Image1->resize(udWidth->Position(), udHeight->Position());
            Image1->SetProportional(true);
            Image1->SetStretch(false);
            Image1->Picture().LoadFromFile(FileName);
            result = true;
        } catch (const std::exception&) {
            Image1->Picture().SetGraphic(nullptr);
        }
    }
    const bool gif = key == ".GIF";
    CheckBox1->setVisible(gif);
    // The tick applies only where the box shows: a source of another kind must not come
    // out with holes that the user can neither see the reason for nor untick. The tick
    // itself stays for the next GIF source.
    Image1->SetTransparent(gif && CheckBox1->isChecked());
    return result;
}

void TfrmMain::ConvertImage(const std::string& FileName, int MaxWidth, int MaxHeight) {
    TConversionShown shown(*this);
    const TShrinkFilter filter =
        pmnuSmoothShrinking->isChecked() ? TShrinkFilter::Smooth : TShrinkFilter::Bilinear;
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(FileName, MaxWidth, MaxHeight, shown, filter, SourceOptions());
    if (!avatar) {
        return;
    }
    Image1->Picture().SetGraphic(nullptr);
    Image1->resize(avatar->Width(), avatar->Height());
    Image1->Picture().SetGraphic(avatar.get());
    m_background->AvatarShown(avatar.get());
    m_keepAnimation->SourceConverted(FileName, MaxWidth, MaxHeight, filter);
    m_savedAvatar->AvatarChanged();
}

void TfrmMain::SaveAvatar() {
    const std::string lastFolder = ReadRegString(SettingsKey, SettingsSave, "");
    SavePictureDialog1->InitialDir = lastFolder.empty() ? FirstSaveFolder() : lastFolder;
    if (!SavePictureDialog1->Execute()) {
        return;
    }
    const std::string fileName = SavePictureDialog1->FileName;
    const std::string key = FileTypeKey(fileName);
    const TAvatarOutputFormat* output = FindAvatarOutputFormat(key);
    if (output == nullptr) {
        m_dialogs.ShowError(UnsupportedTypeMessage(key));
    } else {
        if (output->Format == TAvatarFormat::Gif && m_keepAnimation->Active()) {
            SaveFileAtomically(
                fileName,
                m_keepAnimation->Coded(TrackBar1->value(), m_savedAvatar->SizeLimit()).Bytes);
        } else {
            SaveAvatarFile(Image1->Picture().Bitmap(), fileName, TrackBar1->value(),
                           m_savedAvatar->SizeLimit(), m_background->Color());
        }
        btnNext->setEnabled(false);
        m_savedAvatar->SetShownFormat(output->Format);
    }
    WriteRegString(SettingsKey, SettingsSave, ExtractFilePath(fileName));
}

}  // namespace pixmoor
