#include "app/core/FitToLimits.h"

#include <cmath>

#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

// Each derived value is formed in double and rounded to float when stored, as the
// 32-bit float variables of the sizing rule always did.
float Ratio(float width, float height) {
    if (height == 0.0f) {
        if (width == 0.0f) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return static_cast<float>(static_cast<double>(width) / height);
}

// Round to nearest, halves to the even neighbour (76.5 gives 76).
int RoundSide(float side) {
    return static_cast<int>(std::nearbyint(side));
}

}  // namespace

TFitResult FitToLimits(int SourceWidth, int SourceHeight, int MaxWidth, int MaxHeight) {
    float w = static_cast<float>(SourceWidth);
    float h = static_cast<float>(SourceHeight);
    const float r = Ratio(w, h);
    if (SourceWidth <= MaxWidth && SourceHeight <= MaxHeight) {
        return {};
    }
    if (w > static_cast<float>(MaxWidth)) {
        w = static_cast<float>(MaxWidth);
        h = static_cast<float>(static_cast<double>(w) / r);
    }
    if (h > static_cast<float>(MaxHeight)) {
        h = static_cast<float>(MaxHeight);
        w = static_cast<float>(static_cast<double>(h) * r);
    }
    return {true, RoundSide(w), RoundSide(h)};
}

}  // namespace pixmoor
