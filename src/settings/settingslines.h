#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace qc {

// One "Key=value" line of a settings file.
struct SettingLine {
    QStringView key;  // exactly as written before the first "="
    QString value;    // the whole rest of the line
};

// The line as a key and its value; nullopt for a line without a key (the section line, a
// line without "=" or one that starts with it).
std::optional<SettingLine> settingLineOf(const QString& line);

// A settings file: the section line, then "Key=value" for each pair, in order.
QStringList settingsFileLines(const QString& section, const QList<std::pair<QString, QString>>& values);

} // namespace qc
