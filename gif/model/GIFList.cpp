#include "gif/model/GIFList.h"

#include <algorithm>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFTexts.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace pixmoor {

TGIFList::~TGIFList() {
    DeleteAll();
}

void TGIFList::CheckIndex(int index) const {
    if (index < 0 || index >= ItemCount()) {
        throw EListError(Format(giftexts::ListIndexError, index));
    }
}

TGIFItem& TGIFList::ItemAt(int index) const {
    CheckIndex(index);
    return *m_items[static_cast<std::size_t>(index)];
}

int TGIFList::Append(std::unique_ptr<TGIFItem> item) {
    m_items.push_back(std::move(item));
    return ItemCount() - 1;
}

void TGIFList::DeleteAt(int index) {
    CheckIndex(index);
    // Out of the list before the destructor runs, so its Detach finds nothing.
    std::unique_ptr<TGIFItem> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
}

void TGIFList::DeleteAll() {
    // The items leave the list before any of them is destroyed: their Detach then finds an
    // empty list, which keeps clearing a list of many frames linear.
    std::vector<std::unique_ptr<TGIFItem>> items = std::move(m_items);
    m_items.clear();
    while (!items.empty()) {
        items.pop_back();
    }
}

void TGIFList::Detach(const TGIFItem& item) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&item](const auto& listed) { return listed.get() == &item; });
    if (found != m_items.end()) {
        static_cast<void>(found->release());
        m_items.erase(found);
    }
}

void TGIFList::SaveToStream(TStream& stream) {
    for (const std::unique_ptr<TGIFItem>& item : m_items) {
        item->SaveToStream(stream);
    }
}

void TGIFList::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (m_ownerImage != nullptr) {
        m_ownerImage->ReportWarning(*this, severity, message);
    }
}

}  // namespace pixmoor
