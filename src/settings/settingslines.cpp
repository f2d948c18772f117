/*
 * Splits and builds the "Key=value" lines of settings files. One reader serves small files by
 * trimming their keys, and one builder puts a section line before the pairs.
 */
#include "settings/settingslines.h"

#include "platform/textfiles.h"

namespace qc {

std::optional<SettingLine> settingLineOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    // Covers both a line with no "=" (indexOf gives -1) and one starting with it. For example,
    // "=x" gives nullopt, while "A=" gives key "A" with an empty value.
    if (equals <= 0)
        return std::nullopt;
    // The key is a view into `line`, so the caller's string must outlive the returned key.
    return SettingLine{QStringView(line).left(equals), line.mid(equals + 1)};
}

QList<SettingValue> readSettingValues(TextFiles& files, const QString& path)
{
    // Such a file holds a few dozen lines; more are not its own.
    constexpr int kMostLines = 100;
    QList<SettingValue> values;
    const std::optional<QStringList> lines = files.readLines(path, kMostLines);
    if (!lines)
        return values;
    for (const QString& line : *lines) {
        if (const std::optional<SettingLine> taken = settingLineOf(line))
            values.append({taken->key.trimmed().toString(), taken->value});
    }
    return values;
}

QStringList settingsFileLines(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    QStringList lines{section};
    for (const auto& [key, value] : values)
        lines << key + u'=' + value;
    return lines;
}

} // namespace qc
