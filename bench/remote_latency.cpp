// Measures one Next on the real program three ways at once, from outside: the display
// window's repaint (X Damage), the remote control's WebSocket message, and the overlay
// page's repaint in a headless Chromium (the time the page notes after painting the new
// text). Usage: remote_latency CONTROLLER_WINDOW DISPLAY_WINDOW PORT STEPS
#include "e2e/headlesschromium.h"

#include <QCoreApplication>
#include <QThread>
#include <QWebSocket>

// Xlib's macros (None, ...) clash with Qt's names: after Qt's headers.
#include "latency.h"
#include "xsteps.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// Wall-clock milliseconds since the Unix epoch, with microsecond precision. The overlay time read
// from the page is subtracted from this value, so both must be on the same clock; steady_clock has
// no fixed epoch and cannot be used for that.
double wallMilliseconds()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count())
           / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: remote_latency CONTROLLER_WINDOW DISPLAY_WINDOW PORT STEPS\n");
        return 2;
    }
    // Base 0 takes a window id in decimal or in 0x-prefixed hex.
    const Window controller = std::strtoul(argv[1], nullptr, 0);
    const Window shown = std::strtoul(argv[2], nullptr, 0);
    const QString port = QString::fromLatin1(argv[3]);
    const int steps = std::atoi(argv[4]);

    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "remote_latency: no X display with Damage\n");
        return 2;
    }
    // With XDamageReportNonEmpty a notify comes only when the damage turns non-empty, so
    // takeRepaints must subtract it to see the next repaint.
    const Damage damage = XDamageCreate(display, shown, XDamageReportNonEmpty);
    const KeyCode next = XKeysymToKeycode(display, XK_c);

    QWebSocket client;
    int messages = 0;
    Steady::time_point lastMessage;
    // Only the time of the latest message is kept, so if several arrive during one step, the
    // socket sample is the last of them.
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString&) {
        ++messages;
        lastMessage = Steady::now();
    });
    // The socket opens asynchronously and connects only as Qt events are processed.
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));

    qc::e2e::HeadlessChromium chromium;
    if (!chromium.open(QStringLiteral("http://127.0.0.1:%1/overlay").arg(port), 1280, 360)) {
        std::fprintf(stderr, "remote_latency: %s\n", qPrintable(chromium.reason()));
        return 2;
    }
    // The page notes a first time, and the pause and event processing let the socket connect,
    // before the first measured step.
    chromium.waitFor(QStringLiteral("document.body.dataset.shownAt !== undefined"));
    QThread::msleep(500);
    QCoreApplication::processEvents();

    std::vector<double> repaints, sockets, overlays;
    for (int i = 0; i < steps; ++i) {
        prepareStep(display, controller, damageEvent, damage);
        // Messages still queued from the previous step are delivered here, before messagesBefore
        // is taken.
        QCoreApplication::processEvents();
        // If the evaluation fails, value_or gives an undefined value, which turns into 0.
        const double before = chromium.evaluate(QStringLiteral("Number(document.body.dataset.shownAt)"))
                                  .value_or(QJsonValue())
                                  .toDouble();
        const int messagesBefore = messages;

        const auto start = Steady::now();
        const double startWall = wallMilliseconds();
        pressKey(display, next);

        double repaint = -1;
        // The loop runs until both a repaint and a new socket message have been seen, or 2000 ms
        // have passed. Each pass gives Qt up to 1 ms to deliver socket messages.
        while ((repaint < 0 || messages == messagesBefore) && millisecondsSince(start) < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (takeRepaints(display, damageEvent, damage) && repaint < 0)
                repaint = millisecondsSince(start);
        }
        if (repaint >= 0)
            repaints.push_back(repaint);
        if (messages > messagesBefore)
            sockets.push_back(std::chrono::duration<double, std::milli>(lastMessage - start).count());
        double shownAt = before;
        // The loop asks the page up to 100 times for a new shownAt.
        for (int wait = 0; wait < 100 && shownAt == before; ++wait) {
            shownAt = chromium.evaluate(QStringLiteral("Number(document.body.dataset.shownAt)"))
                          .value_or(QJsonValue())
                          .toDouble();
        }
        // Press at wall time 1000.0 and page time 1012.5 give a 12.5 ms sample. If shownAt is
        // unchanged, no sample is taken.
        if (shownAt != before)
            overlays.push_back(shownAt - startWall);
        // The program refuses a second Next within its button wait.
        QThread::msleep(560);
    }

    reportLatencies("display window repaint", repaints);
    reportLatencies("WebSocket message", sockets);
    reportLatencies("overlay repaint in Chromium", overlays);
    XCloseDisplay(display);
    return 0;
}
