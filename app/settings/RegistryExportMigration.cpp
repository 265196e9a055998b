/*
 * Moves settings from the old registry-export layout to the file's top level. Every value under
 * the program's key path is written in plain form unless a top-level value of that name already
 * exists. The old group is then removed, and so is the path's first group when nothing is left in
 * it; the file is synced at the end.
 */
#include "app/settings/RegistryExportMigration.h"

#include <QSettings>
#include <algorithm>
#include <cstdint>

namespace pixmoor {

namespace {

constexpr std::string_view IntegerTag = "dword:";
constexpr std::size_t IntegerDigits = 8;
constexpr std::string_view StringTag = "sz:";

// Only "dword:" followed by exactly eight hex digits counts, so other text that starts with the
// tag stays a string.
bool IsIntegerText(const std::string& text) {
    return text.size() == IntegerTag.size() + IntegerDigits && text.starts_with(IntegerTag) &&
           std::all_of(text.begin() + IntegerTag.size(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// A value as the export wrote it, in plain form: a dword as the signed number it held.
std::string PlainText(const std::string& exported) {
    if (IsIntegerText(exported)) {
        // The hex is read as 32 unsigned bits and taken as signed, so "dword:ffffffff" becomes
        // "-1" and "dword:00000066" becomes "102".
        const auto bits =
            static_cast<std::uint32_t>(std::stoul(exported.substr(IntegerTag.size()), nullptr, 16));
        return std::to_string(static_cast<std::int32_t>(bits));
    }
    return exported.starts_with(StringTag) ? exported.substr(StringTag.size()) : exported;
}

}  // namespace

void MigrateRegistryExport(QSettings& settings, const std::string& programKey) {
    const QString oldGroup = QString::fromStdString(programKey);
    settings.beginGroup(oldGroup);
    const QStringList names = settings.childKeys();
    settings.endGroup();
    // With nothing under the old key the file is already in the new form, so it is neither changed
    // nor synced.
    if (names.isEmpty()) {
        return;
    }
    for (const QString& name : names) {
        const std::string exported = settings.value(oldGroup + "/" + name).toString().toStdString();
        if (!settings.contains(name)) {
            settings.setValue(name, QString::fromStdString(PlainText(exported)));
        }
    }
    settings.remove(oldGroup);
    const QString topGroup = oldGroup.section('/', 0, 0);
    settings.beginGroup(topGroup);
    const bool topGroupEmpty = settings.allKeys().isEmpty();
    settings.endGroup();
    if (topGroupEmpty) {
        settings.remove(topGroup);
    }
    settings.sync();
}

}  // namespace pixmoor
