/*
 * Reads the session's window-system variables and decides three things from them: whether a
 * display can be reached (and, if not, a one-line reason), which Qt platform to ask for, and
 * whether windows can be placed. currentSessionEnvironment() fills a SessionEnvironment once, and
 * the other functions only read it, so they can be given any environment. An X11 display counts
 * only if a connection to it succeeds. A Wayland display counts if its socket file exists.
 */
#include "platform/desktop/displayplatform.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace qc {

SessionEnvironment currentSessionEnvironment()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("DISPLAY"), qgetenv("XDG_RUNTIME_DIR")};
}

namespace {

bool x11DisplayAnswers(const QByteArray& display)
{
    if (display.isEmpty())
        return false;
    // xcb_connect hands back a connection object even when it fails, so the error flag is what
    // tells; the connection is closed either way.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandSocketThere(const SessionEnvironment& session)
{
    if (session.waylandDisplay.isEmpty())
        return false;
    const QString name = QString::fromLocal8Bit(session.waylandDisplay);
    // WAYLAND_DISPLAY may be a full socket path; otherwise it is a name inside XDG_RUNTIME_DIR,
    // such as "wayland-0" under "/run/user/1000", and without that folder the socket cannot be
    // found.
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    return !session.runtimeDir.isEmpty() && QFileInfo::exists(QDir(QString::fromLocal8Bit(session.runtimeDir)).filePath(name));
}

} // namespace

std::optional<QString> missingDisplay(const SessionEnvironment& session)
{
    const QByteArray& platform = session.qtPlatform;
    // An empty QT_QPA_PLATFORM leaves the choice to Qt, so either display will do; a platform such
    // as "offscreen" names neither and needs no display at all.
    const bool anyPlatform = platform.isEmpty();
    const bool x11 = anyPlatform || platform.contains("xcb");
    const bool wayland = anyPlatform || platform.contains("wayland");
    if (!x11 && !wayland)
        return std::nullopt;
    // One reachable display is enough, even if the other variable names one that does not answer.
    if ((x11 && x11DisplayAnswers(session.x11Display)) || (wayland && waylandSocketThere(session)))
        return std::nullopt;
    if (session.x11Display.isEmpty() && session.waylandDisplay.isEmpty())
        return QStringLiteral("quillcast: no display to open windows on (neither DISPLAY nor WAYLAND_DISPLAY "
                              "is set): start it in a desktop session");
    // Only the variables that are set are named: with DISPLAY=:0 and no Wayland the text reads
    // "cannot reach the display DISPLAY=:0".
    return QStringLiteral("quillcast: cannot reach the display%1%2: start it in a desktop session")
        .arg(session.x11Display.isEmpty() ? QString() : QStringLiteral(" DISPLAY=") + QString::fromLocal8Bit(session.x11Display),
             session.waylandDisplay.isEmpty() ? QString() : QStringLiteral(" WAYLAND_DISPLAY=") + QString::fromLocal8Bit(session.waylandDisplay));
}

std::optional<QByteArray> preferredQtPlatform(const SessionEnvironment& session)
{
    if (!session.qtPlatform.isEmpty())
        return std::nullopt;
    // WAYLAND_DISPLAY or XDG_SESSION_TYPE alone marks a Wayland session; "xcb" is chosen only when
    // DISPLAY also names an X server (XWayland) to fall back on.
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (wayland && !session.x11Display.isEmpty())
        return QByteArray("xcb");
    return std::nullopt;
}

bool windowPlacesWork(const QString& platformName)
{
    // A prefix test, so every Wayland variant such as "wayland-egl" counts as native Wayland.
    return !platformName.startsWith(QLatin1String("wayland"));
}

} // namespace qc
