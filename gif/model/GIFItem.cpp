#include "gif/model/GIFItem.h"

#include "gif/model/GIFImage.h"
#include "platform/FileStream.h"

namespace pixmoor {

void TGIFItem::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (m_ownerImage != nullptr) {
        m_ownerImage->ReportWarning(*this, severity, message);
    }
}

void TGIFItem::ReadFile(const std::string& fileName) {
    TFileStream file(fileName, TFileMode::fmOpenRead);
    LoadFromStream(file);
}

}  // namespace pixmoor
