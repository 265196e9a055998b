/*
 * Replaces global operator new and delete so that every block they hand out adds its usable size
 * to a shared live count and raises a shared peak, and every block they release subtracts that
 * size again. TPeakAllocation resets the peak to the live count at construction, and Peak reports
 * how far it has risen since.
 */
#include "tests/app/core/PeakAllocation.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // Counting the usable size rather than the requested size means Release subtracts exactly what
    // was added for the same block.
    const std::size_t now = live += malloc_usable_size(block);
    std::size_t highest = peak.load();
    // A failed exchange reloads highest, so the loop ends once peak is at least now.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return block;
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        live -= malloc_usable_size(block);
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace pixmoor::test {

TPeakAllocation::TPeakAllocation() : m_start(live.load()) {
    peak = m_start;
}

std::size_t TPeakAllocation::Peak() const {
    return peak.load() - m_start;
}

}  // namespace pixmoor::test
