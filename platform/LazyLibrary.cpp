#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/Exceptions.h"

namespace pixmoor {

// The loader counts the opens of a library and keeps it loaded; each function is looked
// up once, so this runs a few dozen times in a program's life at most.
void* TLazyLibrary::Function(const char* name) const {
    void* library = dlopen(SoName, RTLD_NOW | RTLD_LOCAL);
    void* function = library != nullptr ? dlsym(library, name) : nullptr;
    if (function == nullptr) {
        const char* error = dlerror();
        throw EInvalidGraphic(std::string(Needs) + " need " + SoName + ": " +
                              (error != nullptr ? error : "cannot be loaded"));
    }
    return function;
}

}  // namespace pixmoor
