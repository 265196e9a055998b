#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "qtgraphics/metafile/GdiObjects.h"

namespace pixmoor::gdi {

// The most slots a table may have. Writers often declare fewer objects in the header
// than they use, so the table grows as needed, but only this far.
inline constexpr std::size_t MaxObjectSlots = 65536;

// The metafile's handle table: objects live in numbered slots from their creation until
// their deletion, and records select or delete them by slot number.
class TObjectTable {
public:
    explicit TObjectTable(std::size_t declared) : m_slots(std::min(declared, MaxObjectSlots)) {}

    // WMF: the object goes into the lowest free slot.
    void Add(TGdiObject object);
    // EMF: the object goes into the given slot (replacing what was there).
    void Put(std::uint32_t index, TGdiObject object);
    // The object in a slot, or null for an empty one.
    const TGdiObject* Find(std::uint32_t index) const;
    void Remove(std::uint32_t index);

private:
    // Every index must lie below MaxObjectSlots; beyond it raises EInvalidGraphic.
    static void CheckIndex(std::uint32_t index);

    std::vector<std::optional<TGdiObject>> m_slots;
};

}  // namespace pixmoor::gdi
