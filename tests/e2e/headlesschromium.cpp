/*
 * Launches a headless Chromium with a throwaway profile, reads the DevTools port it prints on
 * standard error, finds the page target through the HTTP endpoint and connects a WebSocket to that
 * page. Once open has succeeded, call sends numbered DevTools commands over that socket and spins
 * the event loop until the reply with the same id arrives; evaluate, waitFor, emulatePhone and
 * screenshot are all built on call. Each failure in open records its reason through fail and
 * returns false. The destructor closes the page socket before it kills a browser that is still
 * running.
 */
#include "headlesschromium.h"

#include "eventloopwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>


namespace qc::e2e {

namespace {


// A plain GET on the DevTools HTTP endpoint.
QByteArray httpGet(quint16 port, const QByteArray& path)
{
    // Blocking waits throughout, so this works without a running event loop.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return {};
    // DevTools names its sockets after the Host header.
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                 + "\r\nConnection: close\r\n\r\n");
    // Reads until the browser closes the connection (asked for by "Connection: close") or three
    // seconds pass with no data.
    QByteArray answer;
    while (socket.waitForReadyRead(3000))
        answer += socket.readAll();
    // The body starts after the first blank line: a reply ending in "\r\n\r\n[...]" gives "[...]".
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

} // namespace

// The page socket is closed before the browser goes; a browser that has already exited is not
// killed.
HeadlessChromium::~HeadlessChromium()
{
    page_.close();
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Keeps the reason for reason() and returns false, so each failure in open is a single return.
bool HeadlessChromium::fail(const QString& why)
{
    reason_ = why;
    return false;
}

bool HeadlessChromium::open(const QString& url, int width, int height)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty())
        return fail(QStringLiteral("chromium is not installed (scripts/setup installs it)"));
    // Port 0 lets the browser pick a free port, which is why the port is read back from standard
    // error below; the temporary profile directory makes each run start empty.
    QStringList args{QStringLiteral("--headless=new"), QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-first-run"), QStringLiteral("--no-default-browser-check"),
                     QStringLiteral("--hide-scrollbars"), QStringLiteral("--remote-debugging-port=0"),
                     QStringLiteral("--user-data-dir=") + profile_.path(),
                     QStringLiteral("--window-size=%1,%2").arg(width).arg(height), url};
    // Only the program's own pages are opened here; Chromium's sandbox needs what containers
    // often lack (user namespaces, or a user other than the superuser).
    args.prepend(QStringLiteral("--no-sandbox"));
    // Standard error is kept apart so it can be searched for the listening line.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(program, args);
    if (!process_.waitForStarted(10000))
        return fail(QStringLiteral("chromium did not start"));

    // "DevTools listening on ws://127.0.0.1:PORT/devtools/browser/..." on its standard error.
    static const QRegularExpression listening(QStringLiteral("DevTools listening on ws://127\\.0\\.0\\.1:(\\d+)/"));
    QByteArray errors;
    quint16 port = 0;
    // All standard error so far is kept and matched again on each pass, so a line split across two
    // reads still matches; the wait also ends if the browser exits, leaving the port at 0.
    test::eventLoopUntil([&] {
        errors += process_.readAllStandardError();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(errors));
        port = match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
        return port != 0 || process_.state() == QProcess::NotRunning;
    }, 20000);
    if (port == 0)
        return fail(QStringLiteral("chromium opened no DevTools port: ") + QString::fromUtf8(errors.right(400)));

    QString pageSocket;
    // Polls /json/list over a new connection each time until a target of type "page" is listed; if
    // several are listed, the last one is used.
    test::eventLoopUntil([&] {
        const QJsonArray targets = QJsonDocument::fromJson(httpGet(port, "/json/list")).array();
        for (const QJsonValue& target : targets) {
            if (target[u"type"].toString() == u"page")
                pageSocket = target[u"webSocketDebuggerUrl"].toString();
        }
        return !pageSocket.isEmpty();
    }, 10000);
    if (pageSocket.isEmpty())
        return fail(QStringLiteral("chromium shows no page"));
    // Opening is asynchronous: the wait below is what tells whether it connected.
    page_.open(QUrl(pageSocket));
    if (!test::eventLoopUntil([&] { return page_.state() == QAbstractSocket::ConnectedState; }, 10000))
        return fail(QStringLiteral("cannot reach the page through DevTools at %1: ").arg(pageSocket) + page_.errorString());
    return true;
}

bool HeadlessChromium::emulatePhone(int width, int height)
{
    return call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                {{"width", width}, {"height", height}, {"deviceScaleFactor", 3}, {"mobile", true}}, 5000)
        .has_value();
}

std::optional<QJsonObject> HeadlessChromium::call(const QString& method, const QJsonObject& params, int timeoutMs)
{
    // Ids start at 1 and only grow, so each reply is matched to its own request; a message with no
    // id reads as 0 and never matches.
    const int id = nextId_++;
    std::optional<QJsonObject> result;
    // The lambda writes into a local by reference, so it is disconnected before this method
    // returns.
    const auto connection = QObject::connect(&page_, &QWebSocket::textMessageReceived, [&](const QString& message) {
        const QJsonObject answer = QJsonDocument::fromJson(message.toUtf8()).object();
        if (answer[u"id"].toInt() == id)
            result = answer[u"result"].toObject();
    });
    page_.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}}).toJson(QJsonDocument::Compact)));
    // On timeout result stays nullopt.
    test::eventLoopUntil([&] { return result.has_value(); }, timeoutMs);
    QObject::disconnect(connection);
    return result;
}

std::optional<QJsonValue> HeadlessChromium::evaluate(const QString& expression, int timeoutMs)
{
    const std::optional<QJsonObject> result =
        call(QStringLiteral("Runtime.evaluate"), {{"expression", expression}, {"returnByValue", true}}, timeoutMs);
    // A script that throws is reported beside the result in exceptionDetails, and counts as no
    // value.
    if (!result || result->contains(u"exceptionDetails"))
        return std::nullopt;
    // returnByValue makes the value arrive as JSON under result.value: evaluating "1 + 1" gives 2.
    return (*result)[u"result"].toObject()[u"value"];
}

bool HeadlessChromium::waitFor(const QString& expression, int timeoutMs)
{
    // Each try gets one second; a value that is not a JSON boolean reads as false, so only an
    // expression that yields true ends the wait early.
    return test::eventLoopUntil([&] { return evaluate(expression, 1000).value_or(QJsonValue()).toBool(); }, timeoutMs);
}

QImage HeadlessChromium::screenshot()
{
    const std::optional<QJsonObject> result =
        call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, 10000);
    if (!result)
        return {};
    // The reply carries the PNG as base64; a missing reply or bad data gives a null image.
    return QImage::fromData(QByteArray::fromBase64((*result)[u"data"].toString().toLatin1()), "PNG");
}

} // namespace qc::e2e
