/*
 * Behaviour shared by every graphic: loading and saving files through the stream methods each
 * subclass supplies, change and progress notification, and a default refusal of clipboard formats.
 */
#include "platform/Graphic.h"

#include "platform/Exceptions.h"
#include "platform/FileStream.h"
#include "platform/PlatformTexts.h"
#include "platform/Stream.h"

namespace pixmoor {

void TGraphic::SetTransparent(bool transparent) {
    // Setting the same value again neither marks the graphic modified nor notifies.
    if (transparent != m_transparent) {
        m_transparent = transparent;
        Changed();
    }
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::fmOpenRead);
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
    // The whole picture is encoded into memory first, so a SaveToStream that throws never reaches
    // the file.
    TMemoryStream bytes;
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TGraphic::LoadFromClipboardFormat(TClipboardFormat) {
    throw EInvalidGraphic(texts::UnsupportedClipboardFormat);
}

// Leaves the content as it was.
void TGraphic::SaveToClipboardFormat(TClipboardContent&) const {}

void TGraphic::Changed() {
    // Set before the listener runs, so the listener already sees Modified() true.
    m_modified = true;
    if (OnChange) {
        OnChange(*this);
    }
}

void TGraphic::Progress(const TObject& sender, TProgressStage stage, std::uint8_t percentDone,
                        bool redrawNow, const TRect& rect, const std::string& message) const {
    if (OnProgress) {
        OnProgress(sender, stage, percentDone, redrawNow, rect, message);
    }
}

}  // namespace pixmoor
