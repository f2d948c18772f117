#pragma once

#include "settings/settings.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace qc {

// What reading the settings file does to a setting's text.
enum class SettingCheck {
    AsRead,         // taken as read (the window states, the voice software)
    Left,           // a window's left edge, kept on the screen
    Top,            // a window's top edge, kept on the screen
    Width,          // the display window's width, kept on the screen
    Height,         // the display window's height, kept on the screen
    FrameAllowance, // the pair of frame allowances: both given and in range, or both defaults
    Range,          // an integer within min..max, else the default
    Folder,         // an absolute path, else the program folder
    FontName,       // a face the desktop has, else the default face
    TextColor,      // RRGGBB, else black
    BackColor,      // RRGGBB, else white
    LimitedText,    // cut to maxLength characters
};

// Everything the program knows about one key of QCST.INI.
struct SettingRule {
    SettingKey key;
    QLatin1String name;
    SettingCheck check;
    // The default's text; empty where the screen or the program folder gives it.
    QStringView defaultText;
    std::int16_t min = 0;
    std::int16_t max = 0;
    int maxLength = 0;

    // Range settings also have a 16-bit integer form, which the program reads and saves.
    bool isInteger() const { return check == SettingCheck::Range; }
    bool inRange(double value) const { return value >= min && value <= max; }
    QString minText() const { return QString::number(min); }
    QString maxText() const { return QString::number(max); }
    // The value clamped into min..max.
    std::int16_t clamped(double value) const;
};

// Every key, in the order the settings file lists them.
std::span<const SettingRule> settingRules();
const SettingRule& settingRule(SettingKey key);

// The settings file's name of a key ("Win00State", ...).
inline QLatin1String settingName(SettingKey key) { return settingRule(key).name; }
std::optional<SettingKey> settingKeyOfName(QStringView name);

// The fixed default of a key.
inline QString settingDefault(SettingKey key) { return settingRule(key).defaultText.toString(); }

} // namespace qc
