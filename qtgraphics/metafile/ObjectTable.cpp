/*
 * Stores metafile objects in numbered optional slots. Add fills the lowest empty slot or appends
 * one, Put writes a chosen slot and grows the vector as needed, and Find and Remove treat slots
 * past the vector's end as empty. Every index is checked against MaxObjectSlots before use.
 */
#include "qtgraphics/metafile/ObjectTable.h"

#include <string>

#include "platform/Exceptions.h"
#include "platform/PlatformTexts.h"

namespace pixmoor::gdi {

void TObjectTable::Add(TGdiObject object) {
    const auto free = std::find_if(m_slots.begin(), m_slots.end(),
                                   [](const auto& slot) { return !slot.has_value(); });
    if (free != m_slots.end()) {
        *free = std::move(object);
        return;
    }
    // Appending uses index size, so this fails once the table already holds MaxObjectSlots slots.
    CheckIndex(static_cast<std::uint32_t>(m_slots.size()));
    m_slots.push_back(std::move(object));
}

void TObjectTable::Put(std::uint32_t index, TGdiObject object) {
    CheckIndex(index);
    if (index >= m_slots.size()) {
        // Resizing leaves the new slots between the old end and index empty.
        m_slots.resize(index + std::size_t{1});
    }
    m_slots[index] = std::move(object);
}

const TGdiObject* TObjectTable::Find(std::uint32_t index) const {
    CheckIndex(index);
    // An index past the current size gives null rather than an error.
    return index < m_slots.size() && m_slots[index] ? &*m_slots[index] : nullptr;
}

void TObjectTable::Remove(std::uint32_t index) {
    CheckIndex(index);
    if (index < m_slots.size()) {
        m_slots[index].reset();
    }
}

void TObjectTable::CheckIndex(std::uint32_t index) {
    if (index >= MaxObjectSlots) {
        throw EInvalidGraphic(std::string(texts::InvalidMetafile) +
                              ": an object index is beyond the object table");
    }
}

}  // namespace pixmoor::gdi
