#include "jpeg/JPEGErrorManager.h"

namespace pixmoor::jpeg {

namespace {

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(static_cast<TJPEGErrorManager*>(info->err)->Jump, 1);
}

// Warnings (a premature end, corrupt data) must never stop a decode, and nothing is shown
// here; the first one is kept for whoever wants to tell the user.
void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return;
    }
    auto* errors = static_cast<TJPEGErrorManager*>(info->err);
    if (errors->num_warnings++ == 0) {
        errors->FirstWarning = errors->msg_code;
    }
}
void OutputMessage(j_common_ptr) {}
void FormatMessage(j_common_ptr, char*) {}

void ResetErrorManager(j_common_ptr info) {
    info->err->num_warnings = 0;
    info->err->msg_code = 0;
    static_cast<TJPEGErrorManager*>(info->err)->FirstWarning = 0;
}

}  // namespace

void InstallErrorManager(TJPEGErrorManager& errors) {
    static_cast<jpeg_error_mgr&>(errors) = jpeg_error_mgr{};
    errors.FirstWarning = 0;
    errors.error_exit = ErrorExit;
    errors.emit_message = EmitMessage;
    errors.output_message = OutputMessage;
    errors.format_message = FormatMessage;
    errors.reset_error_mgr = ResetErrorManager;
}

bool CallProtected(TJPEGErrorManager& errors, void (*call)(void*), void* context) {
    if (setjmp(errors.Jump) != 0) {
        return false;
    }
    call(context);
    return true;
}

}  // namespace pixmoor::jpeg
