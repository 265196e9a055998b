/*
 * Implements the parts every document piece shares. Warnings go to the owning document, or nowhere
 * without one; file saving and loading run through the item's own stream methods.
 */
#include "gif/model/GIFItem.h"

#include "gif/model/GIFImage.h"
#include "platform/FileStream.h"
#include "platform/Stream.h"

namespace pixmoor {

void TGIFItem::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (m_ownerImage != nullptr) {
        m_ownerImage->ReportWarning(*this, severity, message);
    }
}

void TGIFItem::WriteFile(const std::string& fileName) {
    TMemoryStream bytes;
    // The whole item is built in memory first, so the file is touched only after SaveToStream has
    // returned.
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TGIFItem::ReadFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::fmOpenRead);
    LoadFromStream(file);
}

}  // namespace pixmoor
