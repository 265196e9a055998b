#pragma once

#include <cstdint>
#include <span>

namespace pixmoor {

// How many pixels use one colour table entry, and which entry that was before sorting.
struct TColorUse {
    std::int32_t Count = 0;
    std::int32_t OldIndex = 0;
};

// Sorts by use count, highest first, in place. Entries with equal counts end where this
// quicksort leaves them; compaction relies on that order, so it is not a std::sort.
void SortByUse(std::span<TColorUse> entries);

}  // namespace pixmoor
