#pragma once

#include <string>

class QSettings;

namespace pixmoor {

// Earlier versions kept the settings as a registry export would: the program's key
// ("software/Brovik/Pixmoor") as nested groups, integers as "dword:" and eight hex digits,
// strings that could be mistaken for those behind "sz:". Moves every value of that key to
// the file's top level in plain form ("Width=102"), keeping a value already stored there,
// and removes the old key, so nobody loses settings on the way. A file that cannot be
// written keeps its old form on disk; the values are moved again the next time.
void MigrateRegistryExport(QSettings& settings, const std::string& programKey);

}  // namespace pixmoor
