#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gif/model/GIFExtension.h"

namespace pixmoor {

// The size of an application extension's identifier plus authentication code.
inline constexpr std::size_t AppIdentitySize = 11;
using TGIFAppIdentity = std::array<std::uint8_t, AppIdentitySize>;

// Extension label -> class. Searched from the last entry, so a later entry overrides.
class TExtensionList {
public:
    TExtensionList();
    const TGIFExtensionClass* ClassForLabel(std::uint8_t label) const;

private:
    struct Entry {
        std::uint8_t Label;
        const TGIFExtensionClass* Class;
    };
    std::vector<Entry> m_entries;
};

// Application identity (all 11 bytes) -> class, searched from the last entry.
class TAppExtensionList {
public:
    TAppExtensionList();
    const TGIFExtensionClass* ClassForIdentity(const TGIFAppIdentity& identity) const;

private:
    struct Entry {
        TGIFAppIdentity Identity;
        const TGIFExtensionClass* Class;
    };
    std::vector<Entry> m_entries;
};

// The process-wide registries, made on first use.
const TExtensionList& ExtensionClasses();
const TAppExtensionList& AppExtensionClasses();

// The identity of a text such as "NETSCAPE2.0", cut or padded with zeros to 11 bytes.
TGIFAppIdentity MakeAppIdentity(std::string_view text);

}  // namespace pixmoor
