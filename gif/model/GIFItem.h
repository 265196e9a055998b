#pragma once

#include <cstdint>
#include <string>

#include "platform/Persistent.h"

namespace pixmoor {

class TGIFImage;
class TStream;

// The oldest format that can hold a piece of a document; versions compare by value.
enum class TGIFFormatVersion : std::uint8_t { fvNone = 0, fv87a = 1, fv89a = 2 };

// A piece of a GIF file (header, frame, extension, trailer) that belongs to a document.
class TGIFItem : public TPersistent {
public:
    explicit TGIFItem(TGIFImage* ownerImage) : m_ownerImage(ownerImage) {}
    TGIFItem(const TGIFItem&) = delete;
    TGIFItem& operator=(const TGIFItem&) = delete;
    std::string_view ClassName() const override { return "TGIFItem"; }

    TGIFImage* OwnerImage() const { return m_ownerImage; }

    virtual TGIFFormatVersion RequiredVersion() const { return TGIFFormatVersion::fv87a; }
    // Passes a warning to the document with this item as sender.
    virtual void ReportWarning(std::uint8_t severity, const std::string& message);

    // Writes the item's bytes as the file holds them. Saving may recompute the packed
    // bytes of the descriptors; nothing else changes.
    virtual void SaveToStream(TStream& stream) = 0;
    virtual void LoadFromStream(TStream& stream) = 0;
    // Saves into the named file through a temporary file and a rename, so a failed save
    // leaves an existing file as it was.
    void WriteFile(const std::string& fileName);
    // Loads from the named file, opened for reading only.
    void ReadFile(const std::string& fileName);

private:
    TGIFImage* m_ownerImage;
};

}  // namespace pixmoor
