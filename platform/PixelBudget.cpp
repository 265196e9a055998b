/*
 * Keeps one process-wide pixel limit in an atomic read and written with relaxed ordering. It also
 * keeps a per-thread stack of size watches linked through m_outer. CheckPictureSize applies the
 * limit first, then asks only the innermost watch.
 */
#include "platform/PixelBudget.h"

#include <atomic>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ImageSize.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

std::atomic<std::int64_t> budget{DefaultPixelBudget};
// Per thread: a batch converts several pictures at once, each with its own limits.
thread_local TPictureSizeWatch* innermostWatch = nullptr;

}  // namespace

std::int64_t PixelBudget() {
    return budget.load(std::memory_order_relaxed);
}

void SetPixelBudget(std::int64_t pixels) {
    budget.store(pixels, std::memory_order_relaxed);
}

void RequirePixelBudget(std::int64_t width, std::int64_t height) {
    const std::int64_t allowed = PixelBudget();
    if (!CheckedProduct(width, height, allowed)) {
        throw EInvalidGraphic(Format(texts::OverPixelBudget, static_cast<long long>(width),
                                     static_cast<long long>(height),
                                     static_cast<long long>(allowed)));
    }
}

// Dividing avoids overflowing bytes times the density: 8,388,608 pixels at 8 a byte need 1,048,576
// bytes.
bool DataCanFill(std::int64_t pixels, std::int64_t bytes, std::int64_t maxPixelsPerByte) {
    return pixels <= PixelsAllocatedUnchecked || pixels / maxPixelsPerByte <= bytes;
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    RequirePixelBudget(width, height);
    if (innermostWatch != nullptr) {
        innermostWatch->m_check(width, height);
    }
}

TPictureSizeWatch::TPictureSizeWatch(TCheck check)
    : m_check(std::move(check)), m_outer(innermostWatch) {
    // Watches must end in the reverse order of their creation, as scopes ensure, or the destructor
    // restores the wrong outer watch.
    innermostWatch = this;
}

TPictureSizeWatch::~TPictureSizeWatch() {
    innermostWatch = m_outer;
}

}  // namespace pixmoor
