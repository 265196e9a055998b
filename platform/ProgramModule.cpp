/*
 * Looks for a program module by file name in the program's own folder, then in ../lib/pixmoor. It
 * loads the first one that exists and returns its entry symbol, or raises EInvalidGraphic with the
 * reason.
 */
#include "platform/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

// Where the module may lie, nearest first: beside the program (the build folders, the
// wizard in lib/pixmoor/), then where an installed bin/ program finds it.
std::vector<std::filesystem::path> Candidates(const std::string& fileName) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    // Without /proc/self/exe there are no candidates, so the error keeps the not-found reason.
    if (failed) {
        return {};
    }
    const std::filesystem::path folder = program.parent_path();
    return {folder / fileName, folder.parent_path() / "lib" / "pixmoor" / fileName};
}

}  // namespace

void* LoadProgramModule(const std::string& name, const char* entry, const std::string& needs) {
    const std::string fileName = name + ".so";
    std::string reason = fileName + ": not found beside the program or in lib/pixmoor";
    for (const std::filesystem::path& candidate : Candidates(fileName)) {
        std::error_code failed;
        if (!std::filesystem::exists(candidate, failed)) {
            continue;
        }
        // RTLD_NOW resolves all the module's symbols here, so a missing dependency fails at load
        // rather than on a later call.
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* function = module != nullptr ? dlsym(module, entry) : nullptr;
        if (function != nullptr) {
            return function;
        }
        const char* error = dlerror();
        reason = error != nullptr ? error : candidate.string() + ": cannot be loaded";
        // Only the first existing candidate is tried; one that fails to load ends the search.
        break;
    }
    throw EInvalidGraphic(needs + " need " + name + ": " + reason);
}

}  // namespace pixmoor
