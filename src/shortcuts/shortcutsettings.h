#pragma once

#include "presentation/stepoperator.h"

#include <QString>

#include <array>

namespace qc {

class TextFiles;

inline const QString kShortcutSettingsFileName = QStringLiteral("QCKEYS.INI");
inline const QString kShortcutsMessageTitle = QStringLiteral("Quillcast ショートカット");

// An action a global shortcut can step the show with: its key in the settings file and what
// it does, in words for the desktop's shortcut settings.
struct ShortcutAction {
    StepAction action;
    QLatin1String key;
    QString description;
};
inline constexpr int kShortcutActions = 6;
const std::array<ShortcutAction, kShortcutActions>& shortcutActions();

// The keys of each action, in Qt's portable text ("Ctrl+Alt+N"), in the order of
// shortcutActions(); "" has none. In a file of their own beside the program's settings, so
// that those keep exactly their keys.
struct ShortcutSettings {
    std::array<QString, kShortcutActions> keys;
    bool operator==(const ShortcutSettings&) const = default;
};

// The file's keys; none for a missing file and for a key it does not hold.
ShortcutSettings readShortcutSettings(TextFiles& files, const QString& path);
bool writeShortcutSettings(TextFiles& files, const QString& path, const ShortcutSettings& settings);

} // namespace qc
