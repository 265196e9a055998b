#pragma once

#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace pixmoor {

inline constexpr const char* JPEGErrorText = "JPEG error #%d";

// A fatal error of the JPEG library, carrying the library's own message code. The
// library's message texts are never shown; the code is enough to look the fault up.
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code) : EInvalidGraphic(Format(JPEGErrorText, code)), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

}  // namespace pixmoor
