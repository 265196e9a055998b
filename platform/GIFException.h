#pragma once

#include "platform/Exceptions.h"

namespace pixmoor {

// The GIF code's own failures: a kind of invalid graphic, so that callers catching
// "any invalid graphic" also catch a damaged or unsupported GIF. It sits here, beside the
// rest of the hierarchy, because the GIF model and the colour engine both raise it and
// neither may depend on the other.
class GIFException : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

}  // namespace pixmoor
