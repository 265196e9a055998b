/*
 * Keeps one owned graphic and swaps it only through Replace, which unhooks the old graphic's
 * OnChange, hooks the new one's to Changed, hands it OnProgress and then reports a change. Loaders
 * build a fresh graphic of the class chosen by file extension or clipboard format and load into
 * it. Only after that do they call Replace, so a load that throws leaves the held graphic as it
 * was. Assign and SetGraphic copy the source rather than share it.
 */
#include "platform/Picture.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/FileFormats.h"
#include "platform/FileName.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

TPicture::TPicture() = default;
TPicture::~TPicture() {
    Silence();
}

// A copy is made by creating an empty instance of the source's own class and assigning into it;
// null empties the holder and still raises OnChange.
void TPicture::SetGraphic(const TGraphic* graphic) {
    if (graphic == nullptr) {
        Replace(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = graphic->GraphicClass().Create();
    copy->Assign(*graphic);
    Replace(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(m_graphic.get())) {
        return *bitmap;
    }
    Replace(std::make_unique<TBitmap>());
    // The cast holds because Replace has just stored a TBitmap; whatever was held before is
    // discarded with a change notice.
    return static_cast<TBitmap&>(*m_graphic);
}

int TPicture::Width() const {
    return m_graphic ? m_graphic->Width() : 0;
}
int TPicture::Height() const {
    return m_graphic ? m_graphic->Height() : 0;
}

const TGraphicClass& TPicture::GraphicClassOf(const std::string& fileName) {
    const std::string extension = FileExtensionName(fileName);
    const TGraphicClass* graphicClass = FindGraphicClass(extension);
    if (graphicClass == nullptr) {
        throw EInvalidGraphic(Format(texts::UnknownExtension, extension));
    }
    return *graphicClass;
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::unique_ptr<TGraphic> graphic = GraphicClassOf(fileName).Create();
    // Set before loading so progress is reported during the load itself, not only after Replace.
    graphic->OnProgress = OnProgress;
    graphic->LoadFromFile(fileName);
    Replace(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) const {
    if (m_graphic) {
        m_graphic->SaveToFile(fileName);
    }
}

void TPicture::LoadFromClipboardFormat(TClipboardFormat format) {
    const TGraphicClass* graphicClass = FindClipboardGraphicClass(format);
    if (graphicClass == nullptr) {
        throw EInvalidGraphic(texts::UnsupportedClipboardFormat);
    }
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    graphic->OnProgress = OnProgress;
    graphic->LoadFromClipboardFormat(format);
    Replace(std::move(graphic));
}

void TPicture::SaveToClipboardFormat(TClipboardContent& content) const {
    if (m_graphic) {
        m_graphic->SaveToClipboardFormat(content);
    }
}

bool TPicture::SupportsClipboardFormat(TClipboardFormat format) {
    return FindClipboardGraphicClass(format) != nullptr;
}

void TPicture::Assign(const TPersistent& source) {
    // A picture whose graphic is null empties this holder; a source of neither kind falls to the
    // base, which raises EConvertError.
    if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

// A graphic may still report changes while it goes (an animation stopping its painter),
// when nobody wants to hear of it any more.
void TPicture::Silence() {
    if (m_graphic) {
        m_graphic->OnChange = nullptr;
    }
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
    Silence();
    m_graphic = std::move(graphic);
    if (m_graphic) {
        // The handler holds this, which is why the old graphic, and in the destructor the held
        // one, are silenced first.
        m_graphic->OnChange = [this](TObject&) { Changed(); };
        m_graphic->OnProgress = OnProgress;
    }
    Changed();
}

void TPicture::Changed() {
    if (OnChange) {
        OnChange(*this);
    }
}

}  // namespace pixmoor
