#include "app/help/WindowPlacement.h"

#include <algorithm>

namespace pixmoor {

namespace {

// Between two windows, so that their frames do not touch.
constexpr int Gap = 8;

// The start of a span of `length` moved as little as needed to lie within [low, high);
// `low` when it is longer than that.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

QPoint PlaceBeside(QRect owner, QSize size, QRect screen) {
    const int screenEnd = screen.left() + screen.width();
    const int right = owner.left() + owner.width() + Gap;
    const int left = owner.left() - Gap - size.width();
    int x = 0;
    if (right + size.width() <= screenEnd) {
        x = right;
    } else if (left >= screen.left()) {
        x = left;
    } else {
        const bool rightRoomier = screenEnd - right >= owner.left() - screen.left();
        x = rightRoomier ? screenEnd - size.width() : screen.left();
    }
    return {Within(x, size.width(), screen.left(), screenEnd),
            Within(owner.top(), size.height(), screen.top(), screen.top() + screen.height())};
}

}  // namespace pixmoor
