#pragma once

#include <csetjmp>
#include <type_traits>

#include "jpeg/EJPEG.h"
#include "jpeg/LibJpeg.h"

namespace pixmoor::jpeg {

// The library reports a fatal error by calling error_exit, which must never return and
// must never throw through the library's C frames. Ours jumps back to the CallProtected
// frame that started the library call; that frame then turns the error into EJPEG.
struct TJPEGErrorManager : jpeg_error_mgr {
    std::jmp_buf Jump;
    // The message code of the first warning (corrupt data, a premature end), 0 for none;
    // num_warnings counts them all.
    int FirstWarning = 0;
};

// Zeroes the manager and installs handlers that note warnings without stopping, ignore
// trace messages and never format a message.
void InstallErrorManager(TJPEGErrorManager& errors);

// Runs call(context) and returns false if the library met a fatal error during it. The
// frames between this one and the library's error_exit are left by longjmp, so they must
// hold nothing with a destructor: pass only bare library calls.
bool CallProtected(TJPEGErrorManager& errors, void (*call)(void*), void* context);

// Runs a bare library call (a lambda holding nothing but the call) and raises EJPEG with
// the library's message code when it fails.
template <class Call>
void Protect(TJPEGErrorManager& errors, Call&& call) {
    using Callable = std::remove_reference_t<Call>;
    auto invoke = [](void* context) { (*static_cast<Callable*>(context))(); };
    if (!CallProtected(errors, invoke, &call)) {
        throw EJPEG(errors.msg_code);
    }
}

}  // namespace pixmoor::jpeg
