#pragma once

#include "platform/Exceptions.h"

namespace pixmoor {

// The wizard's own failure, such as a help file that cannot be found.
class ECockup : public Exception {
public:
    using Exception::Exception;
};

}  // namespace pixmoor
