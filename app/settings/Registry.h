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
// configuration folder (QSettings' per-user INI location for organization/application).
// A key path such as "\software\Brovik\Pixmoor" names nested groups. Values keep their
// type: integers are stored as "dword:" and eight hex digits, as registry exports write
// them, strings as their text, so reading a value as the other type is refused as the
// registry refuses it. Each object opens the store once; what it wrote is on disk when
// a write returns.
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
    // Raise ERegistryException "Invalid data type for '%s'" for a value of the other type.
    int ReadInteger(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    // Raise ERegistryException "Failed to set data for '%s'" when the value cannot be
    // stored, such as in a read-only file or folder.
    void WriteInteger(const std::string& name, int value);
    void WriteString(const std::string& name, const std::string& value);

private:
    // The stored text of a value of the open key.
    std::string StoredText(const std::string& name) const;
    void Store(const std::string& name, const std::string& text);

    std::unique_ptr<QSettings> m_settings;
    std::string m_group;
    bool m_open = false;
};

}  // namespace pixmoor
