#pragma once

#include <memory>
#include <string>

#include "platform/Exceptions.h"

class QSettings;

namespace pixmoor {

class ERegistryException : public Exception {
    using Exception::Exception;
};

// The current user's registry, kept as the INI file of one program in the user's
// configuration folder (QSettings' per-user INI location for organization/application),
// written for people to read and edit: the program's own key
// "\software\ORGANIZATION\APPLICATION" is the file's one section and its values are plain
// lines such as "Width=102" and "Load=/home/me/pictures/"; any other key is a group of its
// own. An integer is stored as its decimal digits, and a value that is not a whole number
// is refused where an integer is read. A file still in the older registry-export form is
// brought to this one when it is opened. Each object opens the store once; what it wrote
// is on disk when a write returns.
class TRegistry {
public:
    TRegistry(const std::string& organization, const std::string& application);
    ~TRegistry();
    TRegistry(TRegistry&&) noexcept;
    TRegistry& operator=(TRegistry&&) noexcept;

    // Makes the key current. Without canCreate a missing key stays closed and false is
    // returned; with it the key comes into being with its first value.
    bool OpenKey(const std::string& key, bool canCreate);
    // False also when no key is open.
    bool ValueExists(const std::string& name) const;
    // Raises ERegistryException "Invalid data type for '%s'" for a value that is not a
    // whole number.
    int ReadInteger(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    // Raise ERegistryException "Failed to set data for '%s'" when the value cannot be
    // stored, such as in a read-only file or folder.
    void WriteInteger(const std::string& name, int value);
    void WriteString(const std::string& name, const std::string& value);

private:
    // The value's path in the file: its name under the open key's group.
    std::string ValuePath(const std::string& name) const;
    void Store(const std::string& name, const std::string& text);

    std::unique_ptr<QSettings> m_settings;
    std::string m_programKey;
    std::string m_group;
    bool m_open = false;
};

}  // namespace pixmoor
