/*
 * Tests three display helpers on hand-built session environments. preferredQtPlatform decides when
 * to ask Qt for xcb. missingDisplay gives a one-line reason when no display can be reached.
 * windowPlacesWork says whether a Qt platform lets the program place its windows.
 */
#include "platform/desktop/displayplatform.h"

#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qc {
namespace {

// In these rows xcb is chosen only when no platform was asked for, a Wayland socket name or a
// "wayland" session type is present, and an X11 display is set. Dropping the X11 display or
// setting a platform yourself gives nullopt, which leaves the choice to Qt.
TEST(DisplayPlatform, AWaylandSessionWithXWaylandRunsThroughIt)
{
    const struct {
        SessionEnvironment session;
        std::optional<QByteArray> platform;
    } cases[] = {
        {{"", "wayland-0", "wayland", ":0", ""}, QByteArray("xcb")},
        {{"", "wayland-0", "", ":1", ""}, QByteArray("xcb")},
        {{"", "", "wayland", ":0", ""}, QByteArray("xcb")},       // the session says so, the socket unnamed
        {{"", "wayland-0", "wayland", "", ""}, std::nullopt},     // no XWayland: native it is
        {{"wayland", "wayland-0", "wayland", ":0", ""}, std::nullopt},  // the user's own choice
        {{"offscreen", "", "", "", ""}, std::nullopt},
        {{"", "", "x11", ":0", ""}, std::nullopt},                // X11 needs nothing
        {{"", "", "", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The message prints the first four fields, so a failing row can be found among the cases.
        EXPECT_EQ(preferredQtPlatform(c.session), c.platform)
            << c.session.qtPlatform.constData() << "|" << c.session.waylandDisplay.constData() << "|"
            << c.session.sessionType.constData() << "|" << c.session.x11Display.constData();
    }
}

// missingDisplay returns nullopt when a display is reachable or none is needed, and otherwise one
// line that names the variable it could not use.
TEST(DisplayPlatform, NoDisplayToReachIsSaidInOneLine)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // A name where the compositor's socket would be is all the check looks for.
    QFile socket(runtime.filePath("wayland-7"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    // The runtime folder and the socket are passed as the bytes the environment would carry,
    // through encodeName.
    const QByteArray runtimeDir = QFile::encodeName(runtime.path());
    const QByteArray absoluteSocket = QFile::encodeName(socket.fileName());

    const struct {
        SessionEnvironment session;
        const char* said;  // nullptr: a display is there, or none is needed
    } cases[] = {
        {{"", "", "", "", runtimeDir}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{"xcb", "", "", "", ""}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{"", "", "", ":987", runtimeDir}, "cannot reach the display DISPLAY=:987"},
        {{"", "wayland-9", "wayland", "", runtimeDir}, "cannot reach the display WAYLAND_DISPLAY=wayland-9"},
        {{"", "wayland-7", "wayland", "", runtimeDir}, nullptr},
        {{"", absoluteSocket, "wayland", "", ""}, nullptr},
        {{"wayland", "wayland-7", "wayland", ":987", runtimeDir}, nullptr},
        {{"xcb", "wayland-7", "wayland", ":987", runtimeDir}, "cannot reach the display DISPLAY=:987"},
        {{"offscreen", "", "", "", ""}, nullptr},
        {{"vnc", "", "", "", ""}, nullptr},
    };
    for (const auto& c : cases) {
        // A bare name such as wayland-7 is looked up in the runtime folder, and an absolute path
        // is checked as it stands. With "xcb" asked for, the Wayland socket no longer counts, so
        // the unreachable :987 is reported.
        const std::optional<QString> said = missingDisplay(c.session);
        const std::string which = c.session.qtPlatform.toStdString() + "|" + c.session.waylandDisplay.toStdString()
            + "|" + c.session.x11Display.toStdString();
        if (!c.said) {
            EXPECT_EQ(said, std::nullopt) << which;
            continue;
        }
        ASSERT_TRUE(said.has_value()) << which;
        EXPECT_TRUE(said->contains(QLatin1String(c.said))) << which << ": " << said->toStdString();
        // The reason must fit on one line.
        EXPECT_FALSE(said->contains(u'\n')) << which;
    }
}

// Only the two Wayland platform names report that window places do not work.
TEST(DisplayPlatform, OnlyNativeWaylandHidesWindowPlaces)
{
    EXPECT_TRUE(windowPlacesWork(QStringLiteral("xcb")));
    EXPECT_TRUE(windowPlacesWork(QStringLiteral("offscreen")));
    EXPECT_FALSE(windowPlacesWork(QStringLiteral("wayland")));
    EXPECT_FALSE(windowPlacesWork(QStringLiteral("wayland-egl")));
}

} // namespace
} // namespace qc
