// The avatar's road through the window: the validity test, the conversion shown on the
// progress bar and in the preview, and the save.
#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <exception>

#include "app/controls/BusyCursor.h"
#include "app/controls/CropView.h"
#include "app/controls/ImageControl.h"
#include "app/controls/PictureDialog.h"
#include "app/controls/ProcessMessages.h"
#include "app/controls/SmallPicture.h"
#include "app/controls/UpDown.h"
#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/SourceCrop.h"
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

// The conversion's stages on prbResize, with the window kept alive between them. A new
// source also brings its GIF transparency to the preview and the Transparent box, and its
// picture to the square to choose on; the same source cut to another square keeps what
// the user set.
class TfrmMain::TConversionShown : public TConversionProgress {
public:
    TConversionShown(TfrmMain& form, const TConvertedSource& source, TConversionOf what,
                     const TSourceCrop& crop)
        : m_form(form),
          m_bar(*form.prbResize),
          m_newSource(what == TConversionOf::NewSource),
          m_crop(crop),
          m_minimumSquare(std::min(source.MaxWidth, source.MaxHeight)) {}

    void LoadingStarted() override { m_bar.setValue(m_bar.maximum() / 3); }
    void GifSourceLoaded(bool transparent) override {
        if (!m_newSource) {
            return;
        }
        m_form.Image1->SetTransparent(transparent);
        // Runs the box's click handler when this changes its state, as a click would.
        m_form.CheckBox1->setChecked(transparent);
    }
    // A new source's picture is the one the square is chosen on; the same source cut to
    // another square already has it.
    bool WantsUprightSource() const override { return m_newSource && m_crop.Square; }
    // The frame starts on the square this conversion cuts.
    void UprightSourceLoaded(const TBitmap& picture) override {
        if (WantsUprightSource()) {
            const TRect square = CroppedRectangle(picture.Width(), picture.Height(), m_crop);
            TCropView& view = *m_form.imgCrop;
            view.SetPicture(
                SmallPicture(picture, view.PictureRoom()), QSize(picture.Width(), picture.Height()),
                QRect(square.Left, square.Top, square.Width(), square.Height()), m_minimumSquare);
        }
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
    bool m_newSource;
    TSourceCrop m_crop;
    // A square smaller than the avatar's limits would make a smaller avatar, not a sharper
    // one.
    int m_minimumSquare;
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
    imgCrop->Clear();
    m_converted.reset();
    ShowConversion({FileName, MaxWidth, MaxHeight}, TConversionOf::NewSource);
}

void TfrmMain::ShowConversion(const TConvertedSource& source, TConversionOf what) {
    const TShrinkFilter filter =
        pmnuSmoothShrinking->isChecked() ? TShrinkFilter::Smooth : TShrinkFilter::Bilinear;
    const TSourceOptions options = SourceOptions();
    TConversionShown shown(*this, source, what, options.Crop);
    const std::unique_ptr<TBitmap> avatar =
        ConvertSource(source.FileName, source.MaxWidth, source.MaxHeight, shown, filter, options);
    if (!avatar) {
        return;
    }
    Image1->Picture().SetGraphic(nullptr);
    Image1->resize(avatar->Width(), avatar->Height());
    Image1->Picture().SetGraphic(avatar.get());
    m_background->AvatarShown(avatar.get());
    m_converted = source;
    m_keepAnimation->SourceConverted(source.FileName, source.MaxWidth, source.MaxHeight, filter,
                                     options.Crop);
    m_savedAvatar->AvatarChanged();
}

void TfrmMain::SaveAvatar() {
    imgCrop->Settle();
    const std::string lastFolder = ReadRegString(SettingsKey, SettingsSave, "");
    SavePictureDialog1->InitialDir = lastFolder.empty() ? FirstSaveFolder() : lastFolder;
    if (!SavePictureDialog1->Execute()) {
        return;
    }
    // Fitting to a size limit, an animation's above all, can take a moment.
    const TBusyCursor busy;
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
