#pragma once

#include "xsession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

namespace qc::e2e {

// Programs of a desktop session started beside the show on its display (a window manager, a
// tray host), ended with the test.
class DesktopPrograms {
public:
    explicit DesktopPrograms(const XSession& session) : session_(session) {}
    DesktopPrograms(const DesktopPrograms&) = delete;
    DesktopPrograms& operator=(const DesktopPrograms&) = delete;

    ~DesktopPrograms()
    {
        for (auto& process : processes_) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }

    void start(const QString& program, const QStringList& args = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(session_.environment());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, args);
        process->waitForStarted(5000);
        processes_.push_back(std::move(process));
    }

    // Starts openbox; whether it manages the display (it says so on the root window) in time.
    bool startWindowManager()
    {
        start(QStringLiteral("openbox"));
        QElapsedTimer clock;
        clock.start();
        do {
            const QString said = session_.tool(QStringLiteral("xprop"), {QStringLiteral("-root"),
                                                                       QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                                     .value_or(QString());
            if (said.contains(QStringLiteral("window id")))
                return true;
            QThread::msleep(100);
        } while (clock.elapsed() < 10000);
        return false;
    }

private:
    const XSession& session_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace qc::e2e
