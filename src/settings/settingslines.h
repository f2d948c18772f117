#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace qc {

class TextFiles;

// One "Key=value" line of a settings file.
struct SettingLine {
    QStringView key;  // exactly as written before the first "="
    QString value;    // the whole rest of the line
};

// The line as a key and its value; nullopt for a line without a key (the section line, a
// line without "=" or one that starts with it).
std::optional<SettingLine> settingLineOf(const QString& line);

// One setting of a small settings file of a part's own (the remote control's, OBS's, the
// shortcuts'): the key trimmed, since hand-edited files may space their lines out, and the
// value as written.
struct SettingValue {
    QString key;
    QString value;
};

// Each setting of such a file, in order; none for a file that cannot be read.
QList<SettingValue> readSettingValues(TextFiles& files, const QString& path);

// A settings file: the section line, then "Key=value" for each pair, in order.
QStringList settingsFileLines(const QString& section, const QList<std::pair<QString, QString>>& values);

} // namespace qc
