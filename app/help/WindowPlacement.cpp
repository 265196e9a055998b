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

QRect PlaceBeside(QRect owner, QSize size, int minimumWidth, QRect screen) {
    const int screenEnd = screen.left() + screen.width();
    const int right = owner.left() + owner.width() + Gap;
    const int rightRoom = screenEnd - right;
    const int leftRoom = owner.left() - Gap - screen.left();
    const bool rightRoomier = rightRoom >= leftRoom;
    int width = size.width();
    int x = 0;
    if (width <= rightRoom) {
        x = right;
    } else if (width <= leftRoom) {
        x = owner.left() - Gap - width;
    } else if (const int room = std::max(rightRoom, leftRoom); room >= minimumWidth) {
        width = room;
        x = rightRoomier ? right : screen.left();
    } else {
        x = rightRoomier ? screenEnd - width : screen.left();
    }
    return {Within(x, width, screen.left(), screenEnd),
            Within(owner.top(), size.height(), screen.top(), screen.top() + screen.height()), width,
            size.height()};
}

}  // namespace pixmoor
