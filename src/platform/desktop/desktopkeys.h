#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qc {

// A key combination as X names it: a keysym and the modifier mask (Shift 1, Control 4,
// Mod1/Alt 8, Mod4/Super 64).
struct X11Key {
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;
    bool operator==(const X11Key&) const = default;
};

// Qt's portable text of one chord ("Ctrl+Alt+N", "F13", "Media Play") as X's; nullopt for
// what cannot be a global shortcut: no key, a key without a keysym, or more than one chord.
std::optional<X11Key> x11KeyOf(const QString& portableKeys);

// The same as the desktop portals' shortcut triggers write it ("CTRL+ALT+n", "F13",
// "XF86AudioPlay"); "" for what cannot be a global shortcut.
QString portalTriggerOf(const QString& portableKeys);

// The lock modifiers a grab must also cover, so the keys act with Caps Lock or Num Lock on.
inline constexpr std::uint16_t kX11CapsLock = 2;
inline constexpr std::uint16_t kX11NumLock = 16;

} // namespace qc
