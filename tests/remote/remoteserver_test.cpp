/*
 * Runs QtRemoteServer on a real loopback socket at a port the system picks, and talks to it with
 * raw QTcpSocket requests and QWebSocket clients, spinning the event loop until the expected
 * condition holds or time runs out. RemoteServerTest starts the server in SetUp and stores the
 * bound port in access. The server gets the same RemoteApi and PresentationStateTracker as the
 * in-memory tests, so HTTP requests and WebSocket messages go through the API's own checks, and
 * state changes are pushed to open WebSockets. GuardedRemoteServerTest replaces SetUp to start a
 * second server built with limits. The tests show it holds at most four connections and closes
 * idle and slow ones.
 */
#include "remote/qtremoteserver.h"
#include "remote/remoteapi.h"
#include "remote/remotestate.h"

#include "doubles/presentationrig.h"
#include "doubles/recordingstepports.h"
#include "qtprinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include "eventloopwait.h"

#include <gtest/gtest.h>

#include <functional>

namespace qc {
namespace {


// The remote control on a real socket of this machine, spoken to as a browser, curl or a
// WebSocket client would.
class RemoteServerTest : public ::testing::Test, protected test::PresentationRig {
protected:
    RemoteServerTest() : PresentationRig({"'qc-title Wire Show", "One", "", "Two", "", "Three"})
    {
        presentation.subscribe(tracker);
    }
    ~RemoteServerTest() override { presentation.unsubscribe(tracker); }

    void SetUp() override
    {
        // Port 0 asks the system for a free port; start returns the bound port, or nullopt when it
        // cannot listen.
        const std::optional<quint16> listening = server.start({QStringLiteral("127.0.0.1"), 0});
        ASSERT_TRUE(listening);
        port = *listening;
        access.port = port;
    }

    // One raw HTTP request; the whole answer.
    QByteArray exchange(const QByteArray& request)
    {
        // Reads until the blank line after the headers, then until the body is as long as
        // Content-Length says. If the headers end at byte 120 and announce 15, the answer is
        // complete at 139 bytes. With no Content-Length, the headers alone are taken as the whole
        // answer.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(test::eventLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write(request);
        QByteArray answer;
        test::eventLoopUntil([&] {
            answer += socket.readAll();
            const qsizetype end = answer.indexOf("\r\n\r\n");
            if (end < 0)
                return false;
            // "Content-Length: " is 16 characters, so the number starts right after it and runs to
            // the next '\r'.
            const qsizetype length = answer.indexOf("Content-Length: ") >= 0
                                         ? answer.mid(answer.indexOf("Content-Length: ") + 16).split('\r').first().toInt()
                                         : 0;
            return answer.size() >= end + 4 + length;
        });
        return answer;
    }

    QByteArray request(const QByteArray& method, const QByteArray& path, const QByteArray& host = "127.0.0.1",
                       const QByteArray& body = {})
    {
        // Content-Length is always sent, 0 for no body, and "Connection: close" asks the server to
        // close once it has answered.
        return exchange(method + ' ' + path + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }

    // In a status line such as "HTTP/1.1 200 OK", the three characters from offset 9 are the code.
    static int status(const QByteArray& answer) { return answer.mid(9, 3).toInt(); }

    // A WebSocket opened by hand, as a client that does not keep to the rules would; its
    // first message (the state) is read. Null when the server does not open it.
    std::unique_ptr<QTcpSocket> openRawWebSocket()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket->waitForConnected(3000))
            return nullptr;
        socket->write(QStringLiteral("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nUpgrade: websocket\r\n"
                                     "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                     "Sec-WebSocket-Version: 13\r\n\r\n")
                          .arg(port)
                          .toLatin1());
        // Reading goes on until the state's "pointer" key shows up, i.e. until the state message
        // that follows the handshake has arrived. Only a 101 answer hands the socket back.
        QByteArray answer;
        test::eventLoopUntil([&] {
            answer += socket->readAll();
            return answer.contains("\"pointer\"");
        });
        return answer.startsWith("HTTP/1.1 101") ? std::move(socket) : nullptr;
    }

    static QJsonObject body(const QByteArray& answer)
    {
        return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    }

    QStringList stepLog;
    test::RecordingController controller{stepLog, true};
    PresentationStateTracker tracker{script, settings, presentation.look()};
    // There are no extra host names, and the port stays 0 until SetUp stores the bound one.
    RemoteAccess access{{}, 0, true, QStringLiteral("0123456789abcdef0123456789abcdef")};
    RemoteApi api{{presentation.stepOperator(), tracker, access}};
    // The server is declared after the api and tracker it is given, so both exist when it is
    // constructed.
    QtRemoteServer server{api, tracker};
    quint16 port = 0;
};

TEST_F(RemoteServerTest, StateAndStepsOverHttp)
{
    QByteArray answer = request("GET", "/api/state");
    ASSERT_EQ(status(answer), 200) << answer.constData();
    EXPECT_TRUE(answer.contains("Content-Type: application/json"));
    EXPECT_TRUE(answer.contains("Cache-Control: no-store"));
    EXPECT_EQ(body(answer)["title"].toString(), "Wire Show");

    EXPECT_EQ(status(request("POST", "/api/next")), 409) << "no presentation run yet";
    engine.startRun(controller);
    answer = request("POST", "/api/next");
    EXPECT_EQ(status(answer), 200);
    EXPECT_EQ(body(answer)["pointer"].toInt(), 2);
    EXPECT_EQ(controller.pointer, 2);

    // Over the wire, a foreign Host gets 421 and an oversized body gets 413, as handle gives in
    // memory.
    EXPECT_EQ(status(request("GET", "/api/state", "rebound.example:80")), 421);
    EXPECT_EQ(status(request("POST", "/api/next", "127.0.0.1", QByteArray(kMostRemoteBodyBytes + 1, 'x'))), 413);
    EXPECT_EQ(status(request("GET", "/favicon.ico")), 404);
    const QByteArray page = request("GET", "/overlay");
    EXPECT_EQ(status(page), 200);
    EXPECT_TRUE(page.contains("qc-overlay"));
}

// Another site's page cannot frame the pages and lay a decoy over the buttons.
TEST_F(RemoteServerTest, NoPageMayBeFramed)
{
    // Each page and the JSON state must carry both headers that forbid framing.
    for (const QByteArray path : {"/", "/overlay", "/stage", "/api/state"}) {
        const QByteArray answer = request("GET", path);
        ASSERT_EQ(status(answer), 200) << path.constData();
        EXPECT_TRUE(answer.contains("\r\nX-Frame-Options: DENY\r\n")) << path.constData();
        EXPECT_TRUE(answer.contains("\r\nContent-Security-Policy: frame-ancestors 'none'\r\n")) << path.constData();
    }
}

TEST_F(RemoteServerTest, AWebSocketGetsTheStateOnOpeningAndAfterEachStep)
{
    engine.startRun(controller);
    QWebSocket client;
    QStringList received;
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString& m) { received << m; });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    // The state arrives unasked right after the socket opens.
    ASSERT_TRUE(test::eventLoopUntil([&] { return received.size() == 1; })) << "no state on opening: " << client.errorString().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(received[0].toUtf8()).object()["running"].toBool(), true);

    // A step made outside the remote is pushed to the open socket too; the ticks let it through
    // the button wait.
    engine.next();
    timers.tickAll();
    timers.tickAll();
    ASSERT_TRUE(test::eventLoopUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(QJsonDocument::fromJson(received[1].toUtf8()).object()["display"].toString(), "One\n");

    // The client steps by itself: one message for its step, none more.
    client.sendTextMessage(QStringLiteral("{\"action\":\"next\"}"));
    ASSERT_TRUE(test::eventLoopUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(QJsonDocument::fromJson(received[2].toUtf8()).object()["pointer"].toInt(), 4);
    // About 200 ms of event processing gives any stray second message time to arrive; none may.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received.size(), 3);
    client.close();
}

// A message beyond what any action needs closes the socket, in one frame or in many.
TEST_F(RemoteServerTest, AnOversizedWebSocketMessageClosesTheSocket)
{
    engine.startRun(controller);
    // The oversized message is sent once as a single frame and once in 1024-byte frames. Either
    // way the server closes with CloseCodeTooMuchData.
    for (const bool fragmented : {false, true}) {
        QWebSocket client;
        client.setOutgoingFrameSize(fragmented ? 1024 : 1 << 20);
        bool closed = false;
        int received = 0;
        QObject::connect(&client, &QWebSocket::disconnected, [&] { closed = true; });
        QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString&) { ++received; });
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        ASSERT_TRUE(test::eventLoopUntil([&] { return received == 1; })) << client.errorString().toStdString();
        client.sendTextMessage(QString(kMostRemoteBodyBytes * 4, u'x'));
        EXPECT_TRUE(test::eventLoopUntil([&] { return closed; })) << "fragmented: " << fragmented;
        EXPECT_EQ(client.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData) << "fragmented: " << fragmented;
    }
    // The show goes on: a well-behaved client still steps.
    EXPECT_EQ(status(request("POST", "/api/next")), 200);
}

// Anyone who can reach the port: oversized requests are refused before they are read, idle and
// slow connections are closed, and no more than a few are held open; the show goes on.
class GuardedRemoteServerTest : public RemoteServerTest {
protected:
    // This replaces RemoteServerTest::SetUp, so the base fixture's server is never started, and
    // access holds the guarded server's port.
    void SetUp() override
    {
        const std::optional<quint16> listening = guarded.start({QStringLiteral("127.0.0.1"), 0});
        ASSERT_TRUE(listening);
        guardedPort = *listening;
        access.port = guardedPort;
    }

    // A connection to the guarded server.
    std::unique_ptr<QTcpSocket> connectToGuarded()
    {
        // Waits until the socket is either connected or already closed, because a full server may
        // drop it right away.
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), guardedPort);
        // Connected, or already closed again by a server that holds no more.
        test::eventLoopUntil([&] {
            return socket->state() == QAbstractSocket::ConnectedState ||
                   socket->state() == QAbstractSocket::UnconnectedState;
        });
        return socket;
    }

    // Whether the server closes the socket within `ms`; what it answered before.
    static bool closedWithin(QTcpSocket& socket, int ms, QByteArray* answer = nullptr)
    {
        // Data is read during the wait, since the answer may come just before the close; it is
        // read once more after the wait.
        const bool closed = test::eventLoopUntil(
            [&] {
                if (answer)
                    *answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
        if (answer)
            *answer += socket.readAll();
        return closed;
    }

    // A fresh connection getting 200 shows the server still serves after whatever a test did to
    // it.
    bool stateAnswered()
    {
        std::unique_ptr<QTcpSocket> socket = connectToGuarded();
        socket->write("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        closedWithin(*socket, 5000, &answer);
        return answer.startsWith("HTTP/1.1 200");
    }

    QtRemoteServer guarded{api, tracker, {4, 400, 3000}};
    quint16 guardedPort = 0;
};

TEST_F(GuardedRemoteServerTest, OversizedRequestsAreRefusedBeforeTheyAreRead)
{
    // A header block that never ends gets 431. An announced body of 300 million bytes, or a
    // chunked body, gets 413 before it is read. Two Content-Length headers get 400. Each
    // connection must then be closed within 3 s.
    const struct {
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nX-Pad: " + QByteArray(20000, 'p'), "431"},
        {"POST /api/next HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300000000\r\n\r\n", "413"},
        {"POST /api/next HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray(20000, 'c'),
         "413"},
        {"POST /api/next HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QTcpSocket> socket = connectToGuarded();
        socket->write(c.request);  // the announced body never follows
        QByteArray answer;
        EXPECT_TRUE(closedWithin(*socket, 3000, &answer)) << c.status.constData();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status)) << answer.left(80).constData();
    }
    EXPECT_TRUE(stateAnswered());
}

TEST_F(GuardedRemoteServerTest, IdleAndSlowConnectionsAreClosed)
{
    std::unique_ptr<QTcpSocket> idle = connectToGuarded();
    std::unique_ptr<QTcpSocket> slow = connectToGuarded();
    // A byte of a header at a time, never finished: its request's time runs out.
    QElapsedTimer clock;
    clock.start();
    bool slowClosed = false;
    // One byte every 100 ms keeps the slow connection busy, yet it must be closed within 3 s
    // because its request never ends.
    while (clock.elapsed() < 3000 && !slowClosed) {
        slow->write("G");
        slowClosed = closedWithin(*slow, 100);
    }
    EXPECT_TRUE(slowClosed) << "a request that never ends";
    EXPECT_TRUE(closedWithin(*idle, 6000)) << "a connection that sends nothing";
    EXPECT_TRUE(stateAnswered());
}

TEST_F(GuardedRemoteServerTest, AFloodOfConnectionsPushesOutOnlyItsOwnKind)
{
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Four idle connections fill every place; the fifth makes the server close the oldest of them,
    // and a request still gets its answer.
    for (int i = 0; i < 4; ++i)
        idle.push_back(connectToGuarded());
    // A fifth takes the place of the oldest idle one; the page still loads.
    std::unique_ptr<QTcpSocket> fifth = connectToGuarded();
    EXPECT_TRUE(closedWithin(*idle[0], 1000)) << "the oldest is closed";
    EXPECT_EQ(fifth->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(stateAnswered());

    // WebSockets are never pushed out: with every place a WebSocket, a new connection is not held.
    idle.clear();
    fifth.reset();
    std::vector<std::unique_ptr<QWebSocket>> phones;
    // With all four places held by WebSockets, a fifth connection is closed instead and every
    // WebSocket stays open.
    for (int i = 0; i < 4; ++i) {
        auto phone = std::make_unique<QWebSocket>();
        phone->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(guardedPort)));
        ASSERT_TRUE(test::eventLoopUntil([&] { return phone->state() == QAbstractSocket::ConnectedState; }));
        phones.push_back(std::move(phone));
    }
    std::unique_ptr<QTcpSocket> oneTooMany = connectToGuarded();
    EXPECT_TRUE(closedWithin(*oneTooMany, 1000));
    for (const auto& phone : phones)
        EXPECT_EQ(phone->state(), QAbstractSocket::ConnectedState);
}

// Pings whose pongs are never read: the server's unsent answers would grow without end.
TEST_F(RemoteServerTest, AWebSocketClientThatNeverReadsIsCutOff)
{
    std::unique_ptr<QTcpSocket> opened = openRawWebSocket();
    ASSERT_TRUE(opened);
    QTcpSocket& deaf = *opened;
    // A read buffer of one byte leaves the pongs unread, so the server's unsent data keeps
    // growing.
    deaf.setReadBufferSize(1);  // from here on the client reads nothing

    // A masked ping of 125 bytes, again and again: up to 64 MB.
    QByteArray ping("\x89\xFD\x01\x02\x03\x04", 6);
    ping += QByteArray(125, 'p');
    // Each ping here is 131 bytes, so a burst of 8000 is 1,048,000 bytes. Up to 64 bursts are
    // sent, with a 50 ms check after each.
    const QByteArray burst = ping.repeated(8000);
    bool cutOff = false;
    for (int sent = 0; sent < 64 && !cutOff; ++sent) {
        deaf.write(burst);
        cutOff = test::eventLoopUntil([&] { return deaf.state() == QAbstractSocket::UnconnectedState; }, 50);
    }
    EXPECT_TRUE(test::eventLoopUntil([&] { return deaf.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(status(request("GET", "/api/state")), 200) << "the show goes on";
}

TEST_F(RemoteServerTest, AWebSocketFromAnotherSiteIsClosedWithoutTheToken)
{
    // Without the token the socket from another site's page is closed before any state is sent;
    // with the token in the query it gets the state.
    QWebSocket foreign(QStringLiteral("http://evil.example"));
    bool closed = false;
    QStringList received;
    QObject::connect(&foreign, &QWebSocket::disconnected, [&] { closed = true; });
    QObject::connect(&foreign, &QWebSocket::textMessageReceived, [&](const QString& m) { received << m; });
    foreign.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    EXPECT_TRUE(test::eventLoopUntil([&] { return closed; }));
    EXPECT_TRUE(received.isEmpty());

    QWebSocket withToken(QStringLiteral("http://evil.example"));
    QObject::connect(&withToken, &QWebSocket::textMessageReceived, [&](const QString& m) { received << m; });
    withToken.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(port).arg(access.token)));
    EXPECT_TRUE(test::eventLoopUntil([&] { return received.size() == 1; }));
}

TEST_F(RemoteServerTest, APortInUseIsReportedAndNothingListens)
{
    // A second server on the same port gets nullopt from start, and the first keeps answering.
    QtRemoteServer second{api, tracker};
    EXPECT_FALSE(second.start({QStringLiteral("127.0.0.1"), port}));
    EXPECT_EQ(status(request("GET", "/api/state")), 200) << "the first server still answers";
}

TEST_F(RemoteServerTest, StoppingClosesEveryConnectionAndStartingListensAfresh)
{
    QWebSocket client;
    bool closed = false;
    QObject::connect(&client, &QWebSocket::disconnected, [&] { closed = true; });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(test::eventLoopUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

    // stop closes open WebSockets as well as the listening socket; start on the same port then
    // answers again.
    server.stop();
    EXPECT_TRUE(test::eventLoopUntil([&] { return closed; }));
    QTcpSocket refused;
    refused.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(refused.waitForConnected(1000)) << "nothing listens once stopped";

    ASSERT_TRUE(server.start({QStringLiteral("127.0.0.1"), port}));
    EXPECT_EQ(status(request("GET", "/api/state")), 200);
}

TEST(RemoteServerHosts, ListeningEverywhereAcceptsThisMachinesAddresses)
{
    // A specific address answers only to itself; listening everywhere includes the loopback
    // address among the accepted hosts.
    EXPECT_EQ(QtRemoteServer::ownHosts(QStringLiteral("192.168.1.20")), QList<QString>{"192.168.1.20"});
    const QList<QString> everywhere = QtRemoteServer::ownHosts(QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(everywhere.contains(QStringLiteral("127.0.0.1")));
}

} // namespace
} // namespace qc

int main(int argc, char** argv)
{
    // The sockets and the event-loop waits need a QCoreApplication, so it exists before any test
    // runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
