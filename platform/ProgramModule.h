#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace pixmoor {

// Loads one of the program's own modules on first use: "NAME.so" beside the running
// executable, or in the installed lib/pixmoor/ when the executable lies in bin/. The
// module is never unloaded. Returns the address of its extern "C" entry function.
// Raises EInvalidGraphic "<needs> need <NAME>: <reason>" when the module is missing or
// cannot be loaded, so a command on such a file fails like one on a damaged file.
void* LoadProgramModule(const std::string& name, const char* entry, const std::string& needs);

// The one implementation of an interface that a module provides through an entry
// function returning it by reference. Loaded on the first Get(), from any thread;
// a program that links the implementation in hands it over with Use() instead.
template <class TInterface>
class TModuleInterface {
public:
    TModuleInterface(const char* name, const char* entry, const char* needs)
        : m_name(name), m_entry(entry), m_needs(needs) {}

    TInterface& Get() {
        if (TInterface* current = m_current.load()) {
            return *current;
        }
        const std::lock_guard lock(m_loading);
        if (m_current.load() == nullptr) {
            using TEntry = TInterface& (*)();
            m_current = &reinterpret_cast<TEntry>(LoadProgramModule(m_name, m_entry, m_needs))();
        }
        return *m_current.load();
    }

    void Use(TInterface& implementation) { m_current = &implementation; }

private:
    const char* m_name;
    const char* m_entry;
    const char* m_needs;
    std::atomic<TInterface*> m_current = nullptr;
    std::mutex m_loading;
};

}  // namespace pixmoor
