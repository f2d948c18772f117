#include "settings/settingslines.h"

namespace qc {

std::optional<SettingLine> settingLineOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return SettingLine{QStringView(line).left(equals), line.mid(equals + 1)};
}

QStringList settingsFileLines(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    QStringList lines{section};
    for (const auto& [key, value] : values)
        lines << key + u'=' + value;
    return lines;
}

} // namespace qc
