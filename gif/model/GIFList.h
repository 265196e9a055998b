#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/model/GIFItem.h"

namespace pixmoor {

// An ordered list that owns its items. An item that is destroyed while it is listed
// takes itself out first (Detach), so no entry is ever left dangling.
class TGIFList : public TPersistent {
public:
    explicit TGIFList(TGIFImage* ownerImage) : m_ownerImage(ownerImage) {}
    TGIFList(const TGIFList&) = delete;
    TGIFList& operator=(const TGIFList&) = delete;
    ~TGIFList() override;
    std::string_view ClassName() const override { return "TGIFList"; }

    TGIFImage* OwnerImage() const { return m_ownerImage; }

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // Raises EListError for an index outside the list.
    TGIFItem& ItemAt(int index) const;
    // Takes ownership; returns the new item's index.
    int Append(std::unique_ptr<TGIFItem> item);
    void DeleteAt(int index);
    void DeleteAll();
    // Removes the item without freeing it; the item's own destructor calls this.
    void Detach(const TGIFItem& item);

    // Writes every item in list order.
    virtual void SaveToStream(TStream& stream);

    // Passes a warning to the document with the list as sender.
    void ReportWarning(std::uint8_t severity, const std::string& message);

private:
    void CheckIndex(int index) const;

    std::vector<std::unique_ptr<TGIFItem>> m_items;
    TGIFImage* m_ownerImage;
};

}  // namespace pixmoor
