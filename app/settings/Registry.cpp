#include "app/settings/Registry.h"

#include <QSettings>
#include <algorithm>
#include <charconv>

#include "app/settings/RegistryExportMigration.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

QString QtText(const std::string& text) {
    return QString::fromStdString(text);
}

// The program's own key, "\software\ORGANIZATION\APPLICATION", written as a path of groups.
std::string ProgramKeyPath(const std::string& organization, const std::string& application) {
    return "software/" + organization + "/" + application;
}

// A key path such as "\software\Brovik\Pixmoor" as the group that holds its values. The
// file is already named after the maker and the program, so the program's own key is the
// file's top level, and its subkeys are groups under it; any other key keeps its whole
// path as nested groups.
std::string GroupOf(const std::string& key, const std::string& programKey) {
    std::string group = key;
    std::replace(group.begin(), group.end(), '\\', '/');
    group.erase(0, group.find_first_not_of('/'));
    if (group == programKey) {
        return "";
    }
    if (group.starts_with(programKey + "/")) {
        return group.substr(programKey.size() + 1);
    }
    return group;
}

}  // namespace

TRegistry::TRegistry(const std::string& organization, const std::string& application)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QtText(organization), QtText(application))),
      m_programKey(ProgramKeyPath(organization, application)) {
    MigrateRegistryExport(*m_settings, m_programKey);
}

TRegistry::~TRegistry() = default;
TRegistry::TRegistry(TRegistry&&) noexcept = default;
TRegistry& TRegistry::operator=(TRegistry&&) noexcept = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    m_group = GroupOf(key, m_programKey);
    m_settings->beginGroup(QtText(m_group));
    m_open = canCreate || !m_settings->childKeys().isEmpty();
    m_settings->endGroup();
    return m_open;
}

std::string TRegistry::ValuePath(const std::string& name) const {
    return m_group.empty() ? name : m_group + "/" + name;
}

bool TRegistry::ValueExists(const std::string& name) const {
    return m_open && m_settings->contains(QtText(ValuePath(name)));
}

std::string TRegistry::ReadString(const std::string& name) const {
    const QVariant value = m_settings->value(QtText(ValuePath(name)));
    // A line edited by hand with commas and no quotes reads as a list; it was one text.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QStringLiteral(", "))
                             : value.toString();
    return text.toStdString();
}

int TRegistry::ReadInteger(const std::string& name) const {
    const std::string text = ReadString(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw ERegistryException(Format(texts::RegInvalidDataType, name));
    }
    return value;
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    Store(name, std::to_string(value));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    Store(name, value);
}

void TRegistry::Store(const std::string& name, const std::string& text) {
    m_settings->setValue(QtText(ValuePath(name)), QtText(text));
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        throw ERegistryException(Format(texts::RegSetDataFailed, name));
    }
}

}  // namespace pixmoor
