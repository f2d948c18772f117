/*
 * Drives an X display for end-to-end tests. The default constructor starts a private Xvfb and
 * learns its display number; the second constructor adopts an existing display with a given client
 * environment. Every query and action runs an external command-line tool through tool(), which
 * passes it the environment() built for this display and returns its standard output only on a
 * clean exit. The wait helpers repeat a query with short sleeps until it answers or a timeout
 * passes. openController combines waitForWindows and key to reach a ready controller window, and
 * next presses that controller's step key.
 */
#include "xsession.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

namespace qc::e2e {

XSession::XSession()
{
    // -displayfd 1 makes Xvfb pick a free display number itself and write it to file descriptor 1,
    // which is the standard output read below; -nolisten tcp keeps it off the network.
    server_.setProgram(QStringLiteral("Xvfb"));
    // -noreset: the server must not restart when its last client leaves, or a program
    // started right after another one ended would find no display.
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    server_.start();
    // If Xvfb does not start within 10 s, display_ stays empty, so isRunning() reports false.
    if (!server_.waitForStarted(10000))
        return;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Reads until the newline that ends the number Xvfb writes, or until 10 s pass. Each
    // waitForReadyRead call returns within 500 ms, so the deadline is still checked when nothing
    // arrives.
    while (!out.contains('\n') && clock.elapsed() < 10000) {
        server_.waitForReadyRead(500);
        out += server_.readAllStandardOutput();
    }
    // trimmed() drops the newline, so output "99\n" gives the display ":99". Empty output leaves
    // display_ empty.
    const QString number = QString::fromLatin1(out).trimmed();
    if (!number.isEmpty())
        display_ = u':' + number;
}

// Starts no server, so server_ stays NotRunning and the destructor leaves the other server alone.
// Setting clients_ makes environment() build on the given environment.
XSession::XSession(const QString& display, const QProcessEnvironment& clients)
    : display_(display), clients_(clients)
{
}

XSession::~XSession()
{
    // Only a server this object started is stopped. terminate() asks it to quit, and the wait
    // gives it up to 5 s before the QProcess is destroyed.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        server_.waitForFinished(5000);
    }
}

QProcessEnvironment XSession::environment() const
{
    // With a given client environment, only DISPLAY is set, on a copy of it.
    if (clients_) {
        QProcessEnvironment environment = *clients_;
        environment.insert(QStringLiteral("DISPLAY"), display_);
        return environment;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    // Removing these means neither a forced platform plugin nor a Wayland display from the test's
    // own session is passed on to the tools and programs started here.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Each session gets its own runtime directory, which exists as long as runtimeDir_ does.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    return environment;
}

std::optional<QString> XSession::tool(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, args);
    // A timeout, a crash and a nonzero exit all give nullopt. kill() and the second wait make sure
    // a timed-out tool does not outlive this call. Output is read only after a successful exit.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList XSession::windows(const QString& titlePattern) const
{
    const std::optional<QString> out =
        tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), titlePattern});
    // xdotool prints one window id per line; SkipEmptyParts drops the empty entry after the last
    // newline. A failed search gives an empty list.
    return out ? out->split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

QStringList XSession::waitForWindows(const QString& titlePattern, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QStringList found = windows(titlePattern);
        // The search runs at least once, so a timeout of 0 still reports windows already present.
        // On timeout the last, empty, result is returned.
        if (!found.isEmpty() || clock.elapsed() > timeoutMs)
            return found;
        QThread::msleep(100);
    }
}

std::optional<Geometry> XSession::geometry(const QString& window) const
{
    const std::optional<QString> out =
        tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!out)
        return std::nullopt;
    Geometry g;
    // getwindowgeometry --shell prints NAME=number lines. Every pair is matched, names other than
    // these four are skipped, and a field that is absent stays 0.
    const QRegularExpression field(QStringLiteral(R"((\w+)=(-?\d+))"));
    for (auto it = field.globalMatch(*out); it.hasNext();) {
        const auto match = it.next();
        const int value = match.captured(2).toInt();
        const QString name = match.captured(1);
        if (name == u"X")
            g.x = value;
        else if (name == u"Y")
            g.y = value;
        else if (name == u"WIDTH")
            g.width = value;
        else if (name == u"HEIGHT")
            g.height = value;
    }
    return g;
}

std::optional<Geometry> XSession::outerFrame(const QString& window) const
{
    // Both tools must succeed. xwininfo gives the client area's absolute corner and size;
    // _NET_FRAME_EXTENTS lists left, right, top, bottom in that order.
    const std::optional<QString> info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const std::optional<QString> extents =
        tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!info || !extents)
        return std::nullopt;
    // Reads the first number after "name:" in xwininfo's text; a field that is not found reads 0.
    const auto field = [&](const char* name) {
        const QRegularExpression pattern(QStringLiteral(R"(%1:\s*(-?\d+))").arg(QLatin1String(name)));
        return pattern.match(*info).captured(1).toInt();
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    // When the extents text holds no four numbers, all borders stay 0 and the result is the client
    // area itself.
    const QRegularExpression frame(QStringLiteral(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))"));
    if (const auto match = frame.match(*extents); match.hasMatch()) {
        left = match.captured(1).toInt();
        right = match.captured(2).toInt();
        top = match.captured(3).toInt();
        bottom = match.captured(4).toInt();
    }
    // Example: a client at (100, 130) sized 640x480 with extents 2, 2, 28, 2 gives an outer frame
    // at (98, 102) sized 644x510.
    return Geometry{field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
                    field("Width") + left + right, field("Height") + top + bottom};
}

void XSession::key(const QString& window, const QStringList& keys) const
{
    // --sync waits until the window has the focus. The following 100 ms pause comes before any key
    // is sent. Failures of either tool are ignored.
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QThread::msleep(100);
    // --delay 50 puts 50 ms between keys; the caller's key names are appended after the options.
    tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

QString XSession::openController(int startTimeoutMs) const
{
    // value(0) yields an empty string when no window matched within startTimeoutMs, and that empty
    // string is the result.
    const QString main = waitForWindows(QStringLiteral("^Quillcast$"), startTimeoutMs).value(0);
    if (main.isEmpty())
        return {};
    // Pressing c in the main window is what brings up the controller, whose title is then waited
    // for with the default 10 s.
    key(main, {QStringLiteral("c")});
    const QString controller = waitForWindows(QStringLiteral("^操作 - Quillcast$")).value(0);
    // The run opens the display window and gives the keyboard back to the controller; on a
    // slow machine a key typed before that settles goes to the display window.
    QElapsedTimer clock;
    clock.start();
    // The focus must be on the controller for three checks in a row, about 300 ms; any other
    // answer resets the count. After 5 s the controller is returned whether or not the focus
    // settled.
    int steady = 0;
    while (!controller.isEmpty() && steady < 3 && clock.elapsed() < 5000) {
        // A failed getwindowfocus reads as an empty string, which counts as not focused.
        const bool focused = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).value_or(QString()).trimmed()
                             == controller;
        steady = focused ? steady + 1 : 0;
        QThread::msleep(100);
    }
    return controller;
}

void XSession::next(const QString& controller) const
{
    key(controller, {QStringLiteral("c")});
    // Nothing else signals that the step finished, so callers rely on this fixed 600 ms.
    QThread::msleep(600);
}

QString XSession::waitForPixel(const QString& window, int x, int y, const QString& colour, int timeoutMs) const
{
    QString seen;
    QElapsedTimer clock;
    clock.start();
    do {
        // Both sides are upper-cased, so "#ff0000" matches "#FF0000". The check runs at least
        // once, then every 200 ms. The result is the last colour seen, or an empty string if
        // pixel() failed.
        seen = pixel(window, x, y).toUpper();
        if (seen == colour.toUpper())
            break;
        QThread::msleep(200);
    } while (clock.elapsed() < timeoutMs);
    return seen;
}

bool XSession::waitUntilGone(const QString& titlePattern, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // Checks before any timing, so a pattern with no windows returns true at once. false comes
    // only after the timeout has passed with matching windows still present.
    while (!windows(titlePattern).isEmpty()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString XSession::pixel(const QString& window, int x, int y) const
{
    // xwd dumps the window and ImageMagick prints the pixel at (x, y) as hex digits; sh runs the
    // pipe. The window id and the coordinates are formatted into the command text.
    const std::optional<QString> out = tool(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("xwd -silent -id %1 | convert xwd:- -format '%[hex:p{%2,%3}]' info:")
                                   .arg(window)
                                   .arg(x)
                                   .arg(y)});
    // left(6) keeps the red, green and blue digits, so "FF8000" becomes "#FF8000". A failed pipe
    // gives an empty string rather than a colour.
    return out ? u'#' + out->trimmed().left(6).toUpper() : QString();
}

QString XSession::clipboard() const
{
    // Reading is limited to 3 s, and any failure reads as an empty string.
    return tool(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-o")}, 3000)
        .value_or(QString());
}

} // namespace qc::e2e

namespace qc::e2e {

// Reads once at once and then every 100 ms until the text matches exactly or time runs out; the
// last text read is returned.
QString XSession::waitForClipboard(const QString& expected, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    QString now = clipboard();
    while (now != expected && clock.elapsed() < timeoutMs) {
        QThread::msleep(100);
        now = clipboard();
    }
    return now;
}

// Crops the rectangle and paints every pixel not of the colour black and every pixel of it white.
// The grey mean is then the matching fraction: 25 matching pixels in a 10x10 area give 0.25.
// +repage drops the crop's offset.
double XSession::colourShare(const QString& window, const QRect& area, const QString& colour) const
{
    const QString command =
        QStringLiteral("xwd -silent -id %1 | convert xwd:- -crop %2x%3+%4+%5 +repage -fill black +opaque '%6' "
                       "-fill white -opaque '%6' -colorspace gray -format '%[fx:mean]' info:")
            .arg(window)
            .arg(area.width())
            .arg(area.height())
            .arg(area.x())
            .arg(area.y())
            .arg(colour);
    const std::optional<QString> out = tool(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    // A failed pipe gives -1, which lies outside the 0..1 range of a real share.
    return out ? out->trimmed().toDouble() : -1;
}

void XSession::click(const QString& window, int x, int y) const
{
    // The pointer moves to (x, y) relative to the window's origin, then button 1 is clicked. The
    // window is not focused first, and failure is ignored.
    tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                     QString::number(x), QString::number(y), QStringLiteral("click"),
                                     QStringLiteral("1")});
}

void XSession::type(const QString& window, const QString& text) const
{
    // Unlike key(), no pause follows the focus. xdotool type sends the text's characters 50 ms
    // apart.
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
}

} // namespace qc::e2e
