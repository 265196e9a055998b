/*
 * Each settings read or write uses a fresh TRegistry for the given key, opened with creation only
 * when writing.
 */
#include "app/settings/SettingsStore.h"

#include "app/settings/Registry.h"

namespace pixmoor {

namespace {

// Opens the wizard's key; reading does not create it, and whether it exists only shows
// in ValueExists afterwards.
TRegistry OpenSettings(const std::string& key, bool forWriting) {
    TRegistry registry(SettingsOrganization, SettingsApplication);
    registry.OpenKey(key, forWriting);
    return registry;
}

}  // namespace

int ReadRegInteger(const std::string& key, const std::string& name, int defaultValue) {
    const TRegistry registry = OpenSettings(key, false);
    // ValueExists is false when the key was not found, so a missing key and a missing value both
    // give the default; a present value that is not a whole number throws from ReadInteger.
    return registry.ValueExists(name) ? registry.ReadInteger(name) : defaultValue;
}

std::string ReadRegString(const std::string& key, const std::string& name,
                          const std::string& defaultValue) {
    const TRegistry registry = OpenSettings(key, false);
    return registry.ValueExists(name) ? registry.ReadString(name) : defaultValue;
}

void WriteRegInteger(const std::string& key, const std::string& name, int value) {
    OpenSettings(key, true).WriteInteger(name, value);
}

void WriteRegString(const std::string& key, const std::string& name, const std::string& value) {
    OpenSettings(key, true).WriteString(name, value);
}

}  // namespace pixmoor
