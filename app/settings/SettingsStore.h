#pragma once

#include <string>

namespace pixmoor {

// Where the wizard keeps what it remembers between runs, and under which names.
inline constexpr const char* SettingsKey = "\\software\\Brovik\\Pixmoor";
inline constexpr const char* SettingsWidth = "Width";
inline constexpr const char* SettingsHeight = "Height";
inline constexpr const char* SettingsLoad = "Load";
inline constexpr const char* SettingsSave = "Save";
// Additions beyond the wizard's four: the byte limit in KB (0 for none) and whether to
// shrink smoothly (0 or 1).
inline constexpr const char* SettingsSizeLimit = "SizeLimit";
inline constexpr const char* SettingsSmooth = "Smooth";
// 1 when an animated source's avatar keeps its animation ("Keep Animation").
inline constexpr const char* SettingsKeepAnimation = "KeepAnimation";
// 1 when the avatar is the largest square of the source ("Square").
inline constexpr const char* SettingsSquare = "Square";
// 1 when the wizard keeps photos as stored instead of turning them upright.
inline constexpr const char* SettingsIgnoreOrientation = "IgnoreOrientation";
// The colour a JPEG avatar shows under a transparent picture, as "RRGGBB".
inline constexpr const char* SettingsBackground = "Background";

// The organization and application whose per-user settings file holds the key.
inline constexpr const char* SettingsOrganization = "Brovik";
inline constexpr const char* SettingsApplication = "Pixmoor";

// Each call opens the settings, does its one read or write and closes them again, so
// nothing is cached between calls. A missing key or value gives the default; a value of
// the other type raises "Invalid data type for '%s'"; a write that cannot be stored
// raises "Failed to set data for '%s'".
int ReadRegInteger(const std::string& key, const std::string& name, int defaultValue);
std::string ReadRegString(const std::string& key, const std::string& name,
                          const std::string& defaultValue);
void WriteRegInteger(const std::string& key, const std::string& name, int value);
void WriteRegString(const std::string& key, const std::string& name, const std::string& value);

}  // namespace pixmoor
