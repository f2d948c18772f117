/*
 * Prepares and runs a real OBS Studio process on the test's display, and talks to it over
 * obs-websocket. ObsStudio writes global.ini into a temporary home in its constructor, so the
 * settings are already there when start() launches obs with that home. kill() ends OBS without
 * letting it save, and the destructor calls it too. ObsClient connects to url() with the same
 * password and retries until OBS's server answers, then sends numbered requests. It matches each
 * answer by id from the received_ queue that its socket's signal fills, and the query and wait
 * helpers are built on request().
 */
#pragma once

#include "xsession.h"

#include "obs/obsprotocol.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>

#include "eventloopwait.h"

#include <functional>
#include <memory>

namespace qc::e2e {

// OBS Studio itself on the test's X display, with a home of its own prepared before it starts:
// no first-run wizard, obs-websocket on with the test's port and password. obs-websocket listens
// on every interface: run it only in a network namespace of the test's own.
class ObsStudio {
public:
    // The settings file is written here, so start() must come later: OBS reads it only when it
    // launches. The port and password given here are the ones ObsClient::connect needs. If the
    // file cannot be opened, nothing is written and OBS starts with its own defaults.
    ObsStudio(const XSession& session, quint16 port, const QString& password)
        : session_(session), port_(port), password_(password)
    {
        // mkpath creates both .config and obs-studio; without them the QFile below could not be
        // opened for writing.
        QDir().mkpath(home_.filePath(QStringLiteral(".config/obs-studio")));
        QFile global(home_.filePath(QStringLiteral(".config/obs-studio/global.ini")));
        if (global.open(QIODevice::WriteOnly))
            global.write(QStringLiteral("[General]\nFirstRun=false\nEnableAutoUpdates=false\n\n"
                                        "[OBSWebSocket]\nFirstLoad=false\nServerEnabled=true\nServerPort=%1\n"
                                        "AlertsEnabled=false\nAuthRequired=true\nServerPassword=%2\n")
                             .arg(port_)
                             .arg(password_)
                             .toUtf8());
    }

    // kill() does nothing when start() was never called, because process_ is then null.
    ~ObsStudio() { kill(); }

    void start()
    {
        // A new QProcess on each start(), so a start() after kill() runs OBS again on the same
        // home and the same saved files.
        process_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = session_.environment();
        // HOME and XDG_CONFIG_HOME both point into the temporary home, so OBS reads the global.ini
        // written above. LIBGL_ALWAYS_SOFTWARE=1 asks Mesa to render in software.
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        process_->setProcessEnvironment(environment);
        process_->setWorkingDirectory(home_.path());
        // Standard output and standard error both append to one obs.log, which log() reads back.
        // Append keeps the output of every earlier run from this object.
        process_->setStandardOutputFile(home_.filePath(QStringLiteral("obs.log")), QIODevice::Append);
        process_->setStandardErrorFile(home_.filePath(QStringLiteral("obs.log")), QIODevice::Append);
        process_->start(QStringLiteral("obs"), {QStringLiteral("--multi"), QStringLiteral("--disable-updater")});
        // The result is not checked; a failed start shows up later as ObsClient::connect returning
        // false.
        process_->waitForStarted(10000);
    }

    // As a crash ends it: nothing saved.
    void kill()
    {
        // The state check lets kill() run a second time, as the destructor does after an explicit
        // kill().
        if (process_ && process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(10000);
        }
    }

    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(port_); }
    QString log() const
    {
        // Returns an empty string when OBS wrote nothing or the file cannot be opened.
        QFile file(home_.filePath(QStringLiteral("obs.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // Only a reference is held, so the XSession must outlive this object.
    const XSession& session_;
    quint16 port_;
    QString password_;
    // QTemporaryDir removes the folder, with its config and log, when this object is destroyed.
    QTemporaryDir home_;
    std::unique_ptr<QProcess> process_;
};

// A client of obs-websocket of the test's own, to read back what OBS holds.
class ObsClient {
public:
    // Connects and identifies; whether OBS took it within the time.
    bool connect(const QString& url, const QString& password, int timeoutMs)
    {
        // One attempt waits up to 2 s for Hello and 3 s for Identified, then sleeps 300 ms. The
        // deadline is checked only before each attempt, so an attempt begun just before it can run
        // up to about 5.3 s past timeoutMs.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            socket_ = std::make_unique<QWebSocket>();
            // Replacing socket_ destroys the previous socket, which also drops that socket's
            // connection to the lambda.
            QObject::connect(socket_.get(), &QWebSocket::textMessageReceived,
                             [this](const QString& text) { received_ << text.toUtf8(); });
            // Cleared so that messages left from a failed attempt are not taken for this attempt's
            // Hello.
            received_.clear();
            socket_->open(QUrl(url));
            if (test::eventLoopUntil([&] { return !received_.isEmpty(); }, 2000)) {
                const std::optional<obs::Message> hello = obs::messageOf(received_.takeFirst());
                if (hello && hello->op == obs::Hello) {
                    socket_->sendTextMessage(QString::fromUtf8(obs::identify(hello->data, password)));
                    // The first answer decides and nothing is retried. Any message other than
                    // Identified, including one that does not parse (a default Message), gives
                    // false. With no answer in 3 s, the attempt falls through to the sleep and
                    // tries again.
                    if (test::eventLoopUntil([&] { return !received_.isEmpty(); }, 3000))
                        return obs::messageOf(received_.takeFirst()).value_or(obs::Message{}).op == obs::Identified;
                }
            }
            // Gives OBS time to bring its server up between attempts.
            QThread::msleep(300);
        }
        return false;
    }

    // A request's answer; nullopt when none came.
    std::optional<obs::Response> request(const QString& type, const QJsonObject& data = {})
    {
        // Ids run "test-1", "test-2" and so on, unique for this client, so an answer can be
        // matched to its request.
        const QString id = QStringLiteral("test-%1").arg(++lastId_);
        // A successful connect() must come first; before it, socket_ is null.
        socket_->sendTextMessage(QString::fromUtf8(obs::request(type, id, data)));
        std::optional<obs::Response> response;
        test::eventLoopUntil(
            [&] {
                // Each check empties received_. Events and answers carrying another id are
                // dropped, and when several messages match, the last one wins.
                while (!received_.isEmpty()) {
                    if (const auto message = obs::messageOf(received_.takeFirst())) {
                        if (const auto answer = obs::responseOf(*message); answer && answer->id == id)
                            response = answer;
                    }
                }
                return response.has_value();
            },
            5000);
        // nullopt after 5 s without an answer. A late answer is dropped by the next request's
        // loop, since its id differs.
        return response;
    }

    // The text an input holds, or nullopt when there is no such input.
    std::optional<QString> inputText(const QString& input)
    {
        const std::optional<obs::Response> answer = request(QStringLiteral("GetInputSettings"), {{"inputName", input}});
        if (!answer || !answer->ok)
            return std::nullopt;
        // A failed request gives nullopt, but an input whose settings have no text gives an empty
        // string.
        return answer->data.value(u"inputSettings").toObject().value(u"text").toString();
    }

    // A setting of an input, or nullopt when there is no such input.
    std::optional<QJsonValue> inputSetting(const QString& input, const QString& key)
    {
        const std::optional<obs::Response> answer = request(QStringLiteral("GetInputSettings"), {{"inputName", input}});
        if (!answer || !answer->ok)
            return std::nullopt;
        // A key absent from the settings gives an undefined QJsonValue, not nullopt.
        return answer->data.value(u"inputSettings").toObject().value(key);
    }

    // Whether the source's item shows in the scene; nullopt when the scene has no such item.
    std::optional<bool> itemShown(const QString& scene, const QString& source)
    {
        // Two round trips: the item's numeric id is looked up by name first, because
        // GetSceneItemEnabled takes that id.
        const std::optional<obs::Response> item =
            request(QStringLiteral("GetSceneItemId"), {{"sceneName", scene}, {"sourceName", source}});
        if (!item || !item->ok)
            return std::nullopt;
        const std::optional<obs::Response> shown = request(
            QStringLiteral("GetSceneItemEnabled"),
            {{"sceneName", scene}, {"sceneItemId", item->data.value(u"sceneItemId").toInt()}});
        if (!shown || !shown->ok)
            return std::nullopt;
        return shown->data.value(u"sceneItemEnabled").toBool();
    }

    bool waitForText(const QString& input, const QString& text, int timeoutMs = 10000)
    {
        // nullopt never equals text, so a missing input keeps the polling going until the timeout.
        return waitUntil([&] { return inputText(input) == text; }, timeoutMs);
    }

    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        // done() is checked at least once, even with a timeout of 0. msleep blocks without running
        // the event loop, so socket messages arrive only while done() itself runs one, for example
        // through request().
        do {
            if (done())
                return true;
            QThread::msleep(100);
        } while (clock.elapsed() < timeoutMs);
        return false;
    }

private:
    std::unique_ptr<QWebSocket> socket_;
    // Raw messages in the order they arrived, filled by the socket's slot and taken by connect()
    // and request().
    QList<QByteArray> received_;
    int lastId_ = 0;
};

} // namespace qc::e2e
