/*
 * Implements the shared loading, saving, drawing and copying of decoded pictures. A load reads at
 * most MaxDecodedFileBytes and decodes through the subclass's Decode; only then does it replace
 * the shared file and picture. Refusals are worded from the subclass's FormatName.
 */
#include "formats/DecodedGraphic.h"

#include "platform/AlphaBlend.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/StreamBytes.h"

namespace pixmoor {

std::string InvalidImageText(const char* formatName) {
    return Format("%s image is not valid", formatName);
}

void RefuseImage(const char* formatName, const std::string& reason) {
    throw EInvalidGraphic(InvalidImageText(formatName) + ": " + reason);
}

void TDecodedGraphic::SetWidth(int) {
    throw EInvalidGraphicOperation(Format("Cannot change the size of a %s image", FormatName()));
}

// Delegates to SetWidth only to raise the same error; the height itself is never used.
void TDecodedGraphic::SetHeight(int height) {
    SetWidth(height);
}

void TDecodedGraphic::LoadFromStream(TStream& stream) {
    const std::string invalidText = InvalidImageText(FormatName());
    auto file = std::make_shared<const std::vector<std::uint8_t>>(
        ReadStreamBytes(stream, MaxDecodedFileBytes, invalidText.c_str()));
    // If the read or Decode raises, these assignments are never reached, so the old file and
    // picture stay.
    m_picture = std::make_shared<const TBitmap>(Decode(*file, m_autoOrient));
    m_file = std::move(file);
    Changed();
}

void TDecodedGraphic::SaveToStream(TStream& stream) const {
    if (m_file) {
        stream.WriteBuffer(m_file->data(), static_cast<std::int64_t>(m_file->size()));
    }
}

void TDecodedGraphic::Draw(TCanvas& canvas, const TRect& rect) const {
    if (!m_picture) {
        return;
    }
    if (m_picture->AlphaFormat() == TAlphaFormat::afDefined) {
        Flattened(*m_picture, clWhite).Draw(canvas, rect);
    } else {
        m_picture->Draw(canvas, rect);
    }
}

void TDecodedGraphic::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TDecodedGraphic*>(&source);
    // Comparing GraphicClass addresses lets only the same subclass share data, so an AVIF picture
    // never takes a HEIC one's bytes; anything else goes to the base class.
    if (other != nullptr && &other->GraphicClass() == &GraphicClass()) {
        if (other != this) {
            m_file = other->m_file;
            m_picture = other->m_picture;
            m_autoOrient = other->m_autoOrient;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

void TDecodedGraphic::AssignTo(TPersistent& target) const {
    if (auto* bitmap = dynamic_cast<TBitmap*>(&target); bitmap != nullptr && m_picture) {
        bitmap->Assign(*m_picture);
        return;
    }
    TGraphic::AssignTo(target);
}

}  // namespace pixmoor
