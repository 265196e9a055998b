#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pixmoor {

// Leaves new bytes unset instead of zeroing them. A picture of tens of megabytes that a
// decoder is about to write in full would otherwise be written twice, and the first
// touch of each page is what costs.
template <class T>
struct TUnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUnsetAllocator<U>;
    };

    TUnsetAllocator() = default;
    template <class U>
    explicit TUnsetAllocator(const TUnsetAllocator<U>&) {}

    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        if constexpr (sizeof...(Arguments) == 0) {
            ::new (static_cast<void*>(at)) U;
        } else {
            ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
        }
    }
};

// The pixel rows of a bitmap; sizing it leaves the bytes unset.
using TPixelBytes = std::vector<std::uint8_t, TUnsetAllocator<std::uint8_t>>;

}  // namespace pixmoor
