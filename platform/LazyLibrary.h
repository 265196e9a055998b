#pragma once

#include <type_traits>

namespace pixmoor {

// A system library that a program calls without linking it, loaded by the first call into
// it: a command that never meets its format does not pay for loading it at start. The
// program defines each function it calls with the library's own name and declaration, as
// a call through LazyFunction (see jpeg/LazyLibJpeg.cpp); programs that link the library
// leave those definitions out.
struct TLazyLibrary {
    // The file name the loader knows the library by, with its ABI version ("libspng.so.0").
    const char* SoName;
    // What needs it, for the error: "PNG pictures".
    const char* Needs;

    // The address of the library's function `name`, loading the library when it is not yet
    // loaded. Raises EInvalidGraphic "<Needs> need <SoName>: <reason>" when it cannot be
    // loaded or lacks the function, so a command on such a file fails like one on a
    // damaged file.
    void* Function(const char* name) const;
};

// The library's function that the program declares as Declared, looked up on the first
// call and kept.
template <auto& Declared>
auto* LazyFunction(const TLazyLibrary& library, const char* name) {
    using TFunction = std::remove_reference_t<decltype(Declared)>;
    static TFunction* const function = reinterpret_cast<TFunction*>(library.Function(name));
    return function;
}

}  // namespace pixmoor
