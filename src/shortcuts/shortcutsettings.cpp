/*
 * Holds the fixed table of shortcut actions and reads and writes their keys in the `[Keys]`
 * section of a settings file. Reading matches each trimmed value to an action by its key and
 * leaves actions without a match empty. Writing puts every action in table order, so the index in
 * `ShortcutSettings::keys` always means the same action as in `shortcutActions()`.
 */
#include "shortcuts/shortcutsettings.h"

#include "platform/textfiles.h"
#include "settings/settingslines.h"

namespace qc {

namespace {

const QString kSection = QStringLiteral("[Keys]");
// No key sequence Qt writes comes near it; a longer value is not one.
constexpr qsizetype kLongestKeys = 100;

} // namespace

const std::array<ShortcutAction, kShortcutActions>& shortcutActions()
{
    // Built once, on the first call; its order fixes each action's index everywhere else.
    static const std::array<ShortcutAction, kShortcutActions> actions{{
        {StepAction::Next, QLatin1String("Next"), QStringLiteral("次へ（Next）")},
        {StepAction::Back, QLatin1String("Back"), QStringLiteral("戻る（Back）")},
        {StepAction::Top, QLatin1String("Top"), QStringLiteral("先頭へ（Top）")},
        {StepAction::Bottom, QLatin1String("Bottom"), QStringLiteral("最後へ（Bottom）")},
        {StepAction::NextWithoutClipboard, QLatin1String("NextOff"), QStringLiteral("クリップボードなしで次へ")},
        {StepAction::BackWithoutClipboard, QLatin1String("BackOff"), QStringLiteral("クリップボードなしで戻る")},
    }};
    return actions;
}

ShortcutSettings readShortcutSettings(TextFiles& files, const QString& path)
{
    ShortcutSettings settings;
    for (const auto& [key, written] : readSettingValues(files, path)) {
        const QString value = written.trimmed();
        for (std::size_t i = 0; i < shortcutActions().size(); ++i) {
            // Keys match exactly. When the file holds the same key twice, the later entry in the
            // read order overwrites the earlier one.
            if (key == shortcutActions()[i].key && value.size() <= kLongestKeys)
                settings.keys[i] = value;
        }
    }
    return settings;
}

bool writeShortcutSettings(TextFiles& files, const QString& path, const ShortcutSettings& settings)
{
    QList<std::pair<QString, QString>> values;
    for (std::size_t i = 0; i < shortcutActions().size(); ++i)
        values.append({shortcutActions()[i].key, settings.keys[i]});
    // Every action is written, an empty one with an empty value, in table order.
    return files.writeLines(path, settingsFileLines(kSection, values));
}

} // namespace qc
