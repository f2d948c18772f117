#include "platform/desktop/desktopkeys.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// Keys as the operator types them in the dialog, as X grabs them and as a portal's desktop is
// offered them.
TEST(DesktopKeys, EachChordAsXAndThePortalsNameIt)
{
    const struct {
        const char* keys;
        std::uint32_t keysym;
        std::uint16_t modifiers;
        const char* trigger;
    } cases[] = {
        {"Ctrl+Alt+N", 'n', 4 | 8, "CTRL+ALT+n"},
        {"Shift+Meta+1", '1', 1 | 64, "SHIFT+LOGO+1"},
        {"F13", 0xffca, 0, "F13"},
        {"F24", 0xffd5, 0, "F24"},
        {"Ctrl+PgDown", 0xff56, 4, "CTRL+Page_Down"},
        {"Space", 0x20, 0, "space"},
        {"Media Play", 0x1008ff14, 0, "XF86AudioPlay"},
        {"Media Next", 0x1008ff17, 0, "XF86AudioNext"},
    };
    for (const auto& c : cases) {
        const std::optional<X11Key> key = x11KeyOf(QString::fromLatin1(c.keys));
        ASSERT_TRUE(key.has_value()) << c.keys;
        EXPECT_EQ(key->keysym, c.keysym) << c.keys;
        EXPECT_EQ(key->modifiers, c.modifiers) << c.keys;
        EXPECT_EQ(portalTriggerOf(QString::fromLatin1(c.keys)), QString::fromLatin1(c.trigger)) << c.keys;
    }
}

// What cannot be one global shortcut: nothing, two chords, a word that is no key.
TEST(DesktopKeys, WhatIsNoOneChordIsRefused)
{
    for (const char* keys : {"", "Ctrl+K, Ctrl+N", "Ctrl+Alt+Nope", "Ctrl+"}) {
        EXPECT_FALSE(x11KeyOf(QString::fromLatin1(keys)).has_value()) << keys;
        EXPECT_EQ(portalTriggerOf(QString::fromLatin1(keys)), "") << keys;
    }
}

} // namespace
} // namespace qc
