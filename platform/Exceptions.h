#pragma once

#include <exception>
#include <string>

namespace pixmoor {

// The exception hierarchy every layer of Pixmoor raises. The class names follow the
// picture machinery the wizard was first written against, so that callers can catch a
// whole family ("any invalid graphic") the way the rest of the code expects.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Message() const { return m_message; }

private:
    std::string m_message;
};

// Silent cancellation: raised by a progress observer to stop a long operation.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
    EOutOfMemory() : Exception("Out of memory") {}
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class ERangeError : public Exception {
public:
    using Exception::Exception;
    ERangeError() : Exception("Range check error") {}
};

// Failed floating-point arithmetic, such as a ratio of a picture with no height.
class EMathError : public Exception {
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EListError : public Exception {
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
    using Exception::Exception;
};

class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

class EInvalidGraphicOperation : public Exception {
    using Exception::Exception;
};

class EStreamError : public Exception {
    using Exception::Exception;
};

class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};

class EFilerError : public EStreamError {
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError {
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
    using EFilerError::EFilerError;
};

}  // namespace pixmoor
