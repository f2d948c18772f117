/*
 * Turns Qt's portable text for one key chord into the two forms global shortcuts need: X's keysym
 * and modifier mask for a grab, and a desktop portal trigger string. Both go through chordOf(),
 * which accepts exactly one chord and looks up its key with keyOf(): letters, digits and F keys
 * are computed, and other keys are looked up in a table of named keys. Text that does not parse to
 * one known key gives nullopt or "".
 */
#include "platform/desktop/desktopkeys.h"

#include <QKeySequence>

#include <array>

namespace qc {

namespace {

// The X modifier bits from the header; Ctrl+Alt gives 4 | 8 = 12.
constexpr std::uint16_t kShift = 1;
constexpr std::uint16_t kControl = 4;
constexpr std::uint16_t kAlt = 8;
constexpr std::uint16_t kSuper = 64;

// Keys whose keysym is not their character, with the keysym's name.
struct NamedKey {
    int key;
    std::uint32_t keysym;
    const char* name;
};
// Media Play and Play/Pause share one keysym and name; the lookup matches on the Qt key, so both
// give XF86AudioPlay.
constexpr std::array<NamedKey, 28> kNamedKeys{{
    {Qt::Key_Space, 0x20, "space"},
    {Qt::Key_Return, 0xff0d, "Return"},
    {Qt::Key_Enter, 0xff8d, "KP_Enter"},
    {Qt::Key_Escape, 0xff1b, "Escape"},
    {Qt::Key_Tab, 0xff09, "Tab"},
    {Qt::Key_Backspace, 0xff08, "BackSpace"},
    {Qt::Key_Insert, 0xff63, "Insert"},
    {Qt::Key_Delete, 0xffff, "Delete"},
    {Qt::Key_Home, 0xff50, "Home"},
    {Qt::Key_End, 0xff57, "End"},
    {Qt::Key_PageUp, 0xff55, "Page_Up"},
    {Qt::Key_PageDown, 0xff56, "Page_Down"},
    {Qt::Key_Left, 0xff51, "Left"},
    {Qt::Key_Up, 0xff52, "Up"},
    {Qt::Key_Right, 0xff53, "Right"},
    {Qt::Key_Down, 0xff54, "Down"},
    {Qt::Key_Pause, 0xff13, "Pause"},
    {Qt::Key_Print, 0xff61, "Print"},
    {Qt::Key_ScrollLock, 0xff14, "Scroll_Lock"},
    {Qt::Key_Menu, 0xff67, "Menu"},
    {Qt::Key_MediaPlay, 0x1008ff14, "XF86AudioPlay"},
    {Qt::Key_MediaTogglePlayPause, 0x1008ff14, "XF86AudioPlay"},
    {Qt::Key_MediaStop, 0x1008ff15, "XF86AudioStop"},
    {Qt::Key_MediaPrevious, 0x1008ff16, "XF86AudioPrev"},
    {Qt::Key_MediaNext, 0x1008ff17, "XF86AudioNext"},
    {Qt::Key_MediaPause, 0x1008ff31, "XF86AudioPause"},
    {Qt::Key_VolumeUp, 0x1008ff13, "XF86AudioRaiseVolume"},
    {Qt::Key_VolumeDown, 0x1008ff11, "XF86AudioLowerVolume"},
}};

// One key of a chord: its keysym and its name.
struct Key {
    std::uint32_t keysym;
    QString name;
};

// Letters map to their lower-case character as keysym and name; Qt's digit codes are ASCII, so
// they serve as the keysym directly; F keys count from 0xffbe, so F3 gives 0xffc0 and "F3". Any
// other key must be in the table.
std::optional<Key> keyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return Key{std::uint32_t(key - Qt::Key_A + 'a'), QString(QChar(key - Qt::Key_A + 'a'))};
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Key{std::uint32_t(key), QString(QChar(key))};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return Key{std::uint32_t(0xffbe + (key - Qt::Key_F1)), QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1)};
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key)
            return Key{named.keysym, QLatin1String(named.name)};
    }
    return std::nullopt;
}

// The one chord of the text, with its key; nullopt when it is not exactly one known chord.
std::optional<std::pair<QKeyCombination, Key>> chordOf(const QString& portableKeys)
{
    const QKeySequence sequence = QKeySequence::fromString(portableKeys, QKeySequence::PortableText);
    // Rejects empty text and sequences of two or more chords such as "Ctrl+A, Ctrl+B".
    if (sequence.count() != 1)
        return std::nullopt;
    const std::optional<Key> key = keyOf(sequence[0].key());
    if (!key)
        return std::nullopt;
    return std::pair{sequence[0], *key};
}

} // namespace

std::optional<X11Key> x11KeyOf(const QString& portableKeys)
{
    const auto chord = chordOf(portableKeys);
    if (!chord)
        return std::nullopt;
    // Only these four modifiers are carried over; "Ctrl+Alt+N" gives keysym 'n' with mask 12.
    const Qt::KeyboardModifiers held = chord->first.keyboardModifiers();
    std::uint16_t modifiers = 0;
    modifiers |= held.testFlag(Qt::ShiftModifier) ? kShift : 0;
    modifiers |= held.testFlag(Qt::ControlModifier) ? kControl : 0;
    modifiers |= held.testFlag(Qt::AltModifier) ? kAlt : 0;
    modifiers |= held.testFlag(Qt::MetaModifier) ? kSuper : 0;
    return X11Key{chord->second.keysym, modifiers};
}

QString portalTriggerOf(const QString& portableKeys)
{
    const auto chord = chordOf(portableKeys);
    if (!chord)
        return {};
    const Qt::KeyboardModifiers held = chord->first.keyboardModifiers();
    // The order is fixed whatever the text's order: "Alt+Ctrl+N" and "Ctrl+Alt+N" both give
    // "CTRL+ALT+n".
    QString trigger;
    trigger += held.testFlag(Qt::ControlModifier) ? QStringLiteral("CTRL+") : QString();
    trigger += held.testFlag(Qt::AltModifier) ? QStringLiteral("ALT+") : QString();
    trigger += held.testFlag(Qt::ShiftModifier) ? QStringLiteral("SHIFT+") : QString();
    trigger += held.testFlag(Qt::MetaModifier) ? QStringLiteral("LOGO+") : QString();
    return trigger + chord->second.name;
}

} // namespace qc
