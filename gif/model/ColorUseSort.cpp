/*
 * An in-place quicksort of use counts, highest first.
 */
#include "gif/model/ColorUseSort.h"

#include <utility>

namespace pixmoor {

namespace {

void SortRange(std::span<TColorUse> entries, int left, int right) {
    int i = 0;
    do {
        i = left;
        int j = right;
        // The middle element's count is the pivot. i skips entries above it and j skips entries
        // below it, so both scans stop on equal counts and swap them; this is what reorders ties.
        const std::int32_t pivot = entries[static_cast<std::size_t>((left + right) / 2)].Count;
        do {
            while (entries[static_cast<std::size_t>(i)].Count > pivot) {
                ++i;
            }
            while (entries[static_cast<std::size_t>(j)].Count < pivot) {
                --j;
            }
            if (i <= j) {
                std::swap(entries[static_cast<std::size_t>(i)],
                          entries[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurses only into the left part, then loops on the right part by moving left to i until
        // i reaches right.
        if (left < j) {
            SortRange(entries, left, j);
        }
        left = i;
    } while (i < right);
}

}  // namespace

void SortByUse(std::span<TColorUse> entries) {
    if (entries.size() > 1) {
        SortRange(entries, 0, static_cast<int>(entries.size()) - 1);
    }
}

}  // namespace pixmoor
