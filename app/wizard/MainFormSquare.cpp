// Square avatars: the Square box on the select-image page and, on the preview page while
// it is ticked, the source drawn small with the square that becomes the avatar, which the
// user moves and resizes; the avatar follows each square chosen.
#include <QCheckBox>
#include <QPlainTextEdit>

#include "app/controls/CropView.h"
#include "app/settings/SettingsStore.h"
#include "app/wizard/BusyScope.h"
#include "app/wizard/MainForm.h"

namespace pixmoor {

TSourceCrop TfrmMain::SquareCrop() const {
    if (!chkSquare->isChecked()) {
        return {};
    }
    // Until the source is shown, the square is the centred one.
    if (!imgCrop->HasPicture()) {
        return {.Crop = {}, .Square = true};
    }
    const QRect frame = imgCrop->Frame();
    return {.Crop = Bounds(frame.x(), frame.y(), frame.width(), frame.height()), .Square = true};
}

void TfrmMain::ShowSquareCrop() {
    imgCrop->setVisible(chkSquare->isChecked());
    memShowInfo->setVisible(!chkSquare->isChecked());
}

void TfrmMain::chkSquareClick() {
    WriteRegInteger(SettingsKey, SettingsSquare, chkSquare->isChecked() ? 1 : 0);
}

// The conversion keeps the window alive, so the user may choose another square while the
// last one is still being converted: the avatar then follows the latest one.
void TfrmMain::imgCropFrameChosen() {
    if (m_busy) {
        m_squareChosenMeanwhile = m_converted.has_value();
        return;
    }
    do {
        m_squareChosenMeanwhile = false;
        ConvertChosenSquare();
    } while (m_squareChosenMeanwhile);
}

void TfrmMain::ConvertChosenSquare() {
    if (!m_converted) {
        return;
    }
    {
        const TBusyScope busy(*this);
        ShowConversion(*m_converted, TConversionOf::ChosenSquare);
    }
    SaveSettingChanged();
}

}  // namespace pixmoor
