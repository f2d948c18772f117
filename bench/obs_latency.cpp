// Measures one Next on the real program two ways at once, from outside: the display window's
// repaint (X Damage) and the moment OBS Studio holds the new text in its text input (asked of
// OBS again and again over obs-websocket, as a client of its own).
// Usage: obs_latency CONTROLLER_WINDOW DISPLAY_WINDOW OBS_URL PASSWORD STEPS
#include "e2e/obsstudio.h"

#include <QCoreApplication>
#include <QThread>

// Xlib's macros (None, ...) clash with Qt's names: after Qt's headers.
#include "latency.h"
#include "xsteps.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <vector>

using Steady = std::chrono::steady_clock;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: obs_latency CONTROLLER_WINDOW DISPLAY_WINDOW OBS_URL PASSWORD STEPS\n");
        return 2;
    }
    const Window controller = std::strtoul(argv[1], nullptr, 0);
    const Window shown = std::strtoul(argv[2], nullptr, 0);
    const int steps = std::atoi(argv[5]);

    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "obs_latency: no X display with Damage\n");
        return 2;
    }
    const Damage damage = XDamageCreate(display, shown, XDamageReportNonEmpty);
    const KeyCode next = XKeysymToKeycode(display, XK_c);

    qc::e2e::ObsClient obs;
    if (!obs.connect(QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]), 60000)) {
        std::fprintf(stderr, "obs_latency: OBS does not answer at %s\n", argv[3]);
        return 2;
    }

    std::vector<double> repaints, inObs, behind;
    for (int i = 0; i < steps; ++i) {
        prepareStep(display, controller, damageEvent, damage);
        const QString before = obs.inputText(QStringLiteral("Quillcast")).value_or(QString());

        const auto start = Steady::now();
        pressKey(display, next);

        double repaint = -1;
        double arrived = -1;
        while ((repaint < 0 || arrived < 0) && millisecondsSince(start) < 2000) {
            if (takeRepaints(display, damageEvent, damage) && repaint < 0)
                repaint = millisecondsSince(start);
            if (arrived < 0 && obs.inputText(QStringLiteral("Quillcast")).value_or(before) != before)
                arrived = millisecondsSince(start);
        }
        if (repaint >= 0)
            repaints.push_back(repaint);
        if (arrived >= 0)
            inObs.push_back(arrived);
        if (repaint >= 0 && arrived >= 0)
            behind.push_back(arrived - repaint);
        // The program refuses a second Next within its button wait.
        QThread::msleep(560);
    }

    reportLatencies("display window repaint", repaints);
    reportLatencies("text in OBS's input", inObs);
    reportLatencies("OBS behind the repaint", behind);
    XCloseDisplay(display);
    return 0;
}
