#include "app/settings/Registry.h"

#include <QSettings>
#include <algorithm>
#include <cstdio>

#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

constexpr std::string_view IntegerTag = "dword:";
constexpr std::size_t IntegerDigits = 8;
// Marks a string whose text would otherwise read as an integer or as marked.
constexpr std::string_view StringTag = "sz:";

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsIntegerText(const std::string& text) {
    return text.size() == IntegerTag.size() + IntegerDigits && StartsWith(text, IntegerTag) &&
           std::all_of(text.begin() + IntegerTag.size(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// "\software\Brovik\Pixmoor" as the settings group "software/Brovik/Pixmoor".
std::string GroupOf(const std::string& key) {
    std::string group = key;
    std::replace(group.begin(), group.end(), '\\', '/');
    group.erase(0, group.find_first_not_of('/'));
    return group;
}

QString QtText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TRegistry::TRegistry(const std::string& organization, const std::string& application)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QtText(organization), QtText(application))) {}

TRegistry::~TRegistry() = default;
TRegistry::TRegistry(TRegistry&&) noexcept = default;
TRegistry& TRegistry::operator=(TRegistry&&) noexcept = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    m_group = GroupOf(key);
    m_settings->beginGroup(QtText(m_group));
    m_open = canCreate || !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return m_open;
}

bool TRegistry::ValueExists(const std::string& name) const {
    return m_open && m_settings->contains(QtText(m_group + "/" + name));
}

std::string TRegistry::StoredText(const std::string& name) const {
    return m_settings->value(QtText(m_group + "/" + name)).toString().toStdString();
}

int TRegistry::ReadInteger(const std::string& name) const {
    const std::string text = StoredText(name);
    if (!IsIntegerText(text)) {
        throw ERegistryException(Format(texts::RegInvalidDataType, name));
    }
    return static_cast<int>(std::stoul(text.substr(IntegerTag.size()), nullptr, 16));
}

std::string TRegistry::ReadString(const std::string& name) const {
    const std::string text = StoredText(name);
    if (IsIntegerText(text)) {
        throw ERegistryException(Format(texts::RegInvalidDataType, name));
    }
    return StartsWith(text, StringTag) ? text.substr(StringTag.size()) : text;
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    char digits[IntegerDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    Store(name, std::string(IntegerTag) + digits);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    const bool ambiguous = IsIntegerText(value) || StartsWith(value, StringTag);
    Store(name, ambiguous ? std::string(StringTag) + value : value);
}

void TRegistry::Store(const std::string& name, const std::string& text) {
    m_settings->setValue(QtText(m_group + "/" + name), QtText(text));
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        throw ERegistryException(Format(texts::RegSetDataFailed, name));
    }
}

}  // namespace pixmoor
