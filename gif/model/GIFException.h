#pragma once

#include <string>

#include "platform/Exceptions.h"

namespace pixmoor {

// Every error the GIF code raises; its message is one of the texts in GIFTexts.h.
class GIFException : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

[[noreturn]] void RaiseGIFError(const std::string& message);

}  // namespace pixmoor
