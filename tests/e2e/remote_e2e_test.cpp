#include "headlesschromium.h"
#include "showfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWebSocket>

#include "eventloopwait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qc::e2e {
namespace {

const QByteArray kScript = "'qc-title Remote Show\r\n"
                           "First step\r\n"
                           "\r\n"
                           "Second step\r\n"
                           "\r\n"
                           "Third step\r\n";

// Connections opened as an attacker's tool opens them: plain sockets, connected without waiting.
class RawConnections {
public:
    ~RawConnections()
    {
        for (int socket : sockets_)
            ::close(socket);
    }

    void open(quint16 port, int count)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (socket < 0)
                return;
            ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            sockets_.push_back(socket);
        }
    }

    // One more byte of a request that never ends, on each.
    void dribble()
    {
        for (int socket : sockets_)
            (void)!::send(socket, "G", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    int size() const { return int(sockets_.size()); }

private:
    std::vector<int> sockets_;
};

int descriptorsOf(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}


// The remote control from outside, as a streamer's tools use it: a WebSocket client, curl on
// the API, and the overlay page in a real Chromium as a browser source shows it.
class RemoteEndToEnd : public ShowOnX {
protected:
    // The WebSocket clients need an event loop of their own.
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    void SetUp() override
    {
        ShowOnX::SetUp();
        write("show.txt", kScript);
        write("QCST.INI", "[QCST]\r\nShowTxtFColor=FFFF00\r\nShowTxtBColor=203060\r\nShowTxtFSize=28\r\n");
        port = freePort();
        ASSERT_NE(port, 0);
    }

    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

    // curl as a user would type it; its output.
    QByteArray curl(const QStringList& args) const
    {
        QProcess process;
        process.start(QStringLiteral("curl"), QStringList{QStringLiteral("-s")} + args);
        process.waitForFinished(10000);
        return process.readAllStandardOutput();
    }

    quint16 port = 0;
};

TEST_F(RemoteEndToEnd, TheOverlayTheWebSocketAndCurlFollowTheShow)
{
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    ASSERT_FALSE(session.waitForWindows(QStringLiteral("^Remote Show$")).isEmpty());

    QWebSocket client;
    QList<QJsonObject> pushed;
    QObject::connect(&client, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { pushed << QJsonDocument::fromJson(m.toUtf8()).object(); });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(test::eventLoopUntil([&] { return pushed.size() == 1; })) << client.errorString().toStdString();
    EXPECT_TRUE(pushed[0][u"running"].toBool());

    HeadlessChromium chromium;
    ASSERT_TRUE(chromium.open(url(QStringLiteral("/overlay")), 800, 240)) << chromium.reason().toStdString();
    ASSERT_TRUE(chromium.waitFor(QStringLiteral("document.body.dataset.pointer === '0'")));

    // Step one with the controller's key, step two with curl.
    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("First step\n")), "First step\n");
    QThread::msleep(600);   // beyond the button wait
    const QJsonObject stepped =
        QJsonDocument::fromJson(curl({QStringLiteral("-X"), QStringLiteral("POST"), url(QStringLiteral("/api/next"))})).object();
    EXPECT_EQ(stepped[u"pointer"].toInt(), 4);
    EXPECT_EQ(stepped[u"display"].toString(), "Second step\n");
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Second step\n")), "Second step\n");

    // One message per step, each with its step.
    ASSERT_TRUE(test::eventLoopUntil([&] { return pushed.size() >= 3; }));
    test::eventLoopUntil([] { return false; }, 300);
    ASSERT_EQ(pushed.size(), 3);
    EXPECT_EQ(pushed[1][u"display"].toString(), "First step\n");
    EXPECT_EQ(pushed[2][u"display"].toString(), "Second step\n");

    // The overlay shows the second step in the display's look.
    ASSERT_TRUE(chromium.waitFor(QStringLiteral("document.querySelector('.qc-text').textContent === 'Second step\\n'")));
    QThread::msleep(200);
    const QImage shot = chromium.screenshot();
    ASSERT_FALSE(shot.isNull());
    int background = 0;
    int text = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            background += c == QColor(0x20, 0x30, 0x60);
            text += c.red() > 200 && c.green() > 200 && c.blue() < 60;
        }
    }
    const double pixels = double(shot.width()) * shot.height();
    EXPECT_GT(background / pixels, 0.5) << "the display's background colour";
    EXPECT_GT(text / pixels, 0.001) << "text in the display's colour";

    // curl moved the controller's own pointer: its Next goes on from there.
    QThread::msleep(600);
    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Third step\n")), "Third step\n");
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// On a phone's screen the pages are laid out for it: the overlay at the phone's own width (not
// shrunk from a desktop page's), with the outline and shadow asked for, and the phone page
// telling the step beside the line.
TEST_F(RemoteEndToEnd, AtAPhonesSizeThePagesFitAndTheOverlayHasItsEdges)
{
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("First step\n")), "First step\n");

    HeadlessChromium overlay;
    ASSERT_TRUE(overlay.open(url(QStringLiteral("/overlay?outline=2&shadow=1")), 390, 844))
        << overlay.reason().toStdString();
    ASSERT_TRUE(overlay.emulatePhone(390, 844));
    ASSERT_TRUE(overlay.waitFor(QStringLiteral("document.querySelector('.qc-text').textContent === 'First step\\n'")));
    EXPECT_EQ(overlay.evaluate(QStringLiteral("window.innerWidth")).value_or(QJsonValue()).toInt(), 390)
        << "laid out as a desktop page and shrunk";
    const QString style = QStringLiteral("getComputedStyle(document.querySelector('.qc-text'))");
    EXPECT_EQ(overlay.evaluate(style + QStringLiteral(".webkitTextStrokeWidth")).value_or(QJsonValue()).toString(), "4px");
    // Yellow text: its edges are black.
    EXPECT_EQ(overlay.evaluate(style + QStringLiteral(".webkitTextStrokeColor")).value_or(QJsonValue()).toString(),
              "rgb(0, 0, 0)");
    EXPECT_TRUE(overlay.evaluate(style + QStringLiteral(".textShadow")).value_or(QJsonValue()).toString().startsWith(
        QStringLiteral("rgb(0, 0, 0)")));

    HeadlessChromium phone;
    ASSERT_TRUE(phone.open(url(QStringLiteral("/")), 390, 844)) << phone.reason().toStdString();
    ASSERT_TRUE(phone.emulatePhone(390, 844));
    EXPECT_TRUE(phone.waitFor(QStringLiteral("document.getElementById('status').textContent.includes('step 1 of 3')")))
        << phone.evaluate(QStringLiteral("document.getElementById('status').textContent")).value_or(QJsonValue()).toString().toStdString();
    EXPECT_EQ(phone.evaluate(QStringLiteral("window.innerWidth")).value_or(QJsonValue()).toInt(), 390);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// The stage view follows the show: the text on the display, the next step's dimmed below, the
// step among the steps beside the line, the clock and the run's time; readable at a phone's size.
TEST_F(RemoteEndToEnd, TheStageViewFollowsTheShowWithTheNextStepAndTheTimes)
{
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());

    HeadlessChromium stage;
    ASSERT_TRUE(stage.open(url(QStringLiteral("/stage")), 390, 844)) << stage.reason().toStdString();
    ASSERT_TRUE(stage.emulatePhone(390, 844));
    const auto text = [&](const char* id) {
        return stage.evaluate(QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id)))
            .value_or(QJsonValue())
            .toString();
    };
    ASSERT_TRUE(stage.waitFor(QStringLiteral("document.body.dataset.pointer === '0'")));
    EXPECT_EQ(text("upcoming"), "First step\n") << "before the first step, the first is next";

    session.next(controller);
    ASSERT_TRUE(stage.waitFor(QStringLiteral("document.getElementById('now').textContent === 'First step\\n'")));
    EXPECT_EQ(text("upcoming"), "Second step\n");
    EXPECT_TRUE(text("place").startsWith(QStringLiteral("step 1 of 3"))) << text("place").toStdString();
    EXPECT_TRUE(text("place").contains(QStringLiteral("line 2 / 6"))) << text("place").toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(text("clock")).hasMatch())
        << text("clock").toStdString();
    // The run began when the controller opened: moments ago, counting up.
    ASSERT_TRUE(stage.waitFor(QStringLiteral("/^▶ 0:0[0-4]:\\d\\d$/.test(document.getElementById('elapsed').textContent)")))
        << text("elapsed").toStdString();
    const QString before = text("elapsed");
    QThread::msleep(2100);
    EXPECT_GT(text("elapsed"), before) << "the run's time stood still";

    QThread::msleep(600);
    session.next(controller);
    session.next(controller);
    ASSERT_TRUE(stage.waitFor(QStringLiteral("document.getElementById('now').textContent === 'Third step\\n'")));
    EXPECT_EQ(text("upcoming"), "") << "nothing after the last step";
    EXPECT_TRUE(text("place").startsWith(QStringLiteral("step 3 of 3")));
    // Readable from a metre away, and laid out for the phone.
    EXPECT_GE(stage.evaluate(QStringLiteral("parseFloat(getComputedStyle(document.getElementById('now')).fontSize)"))
                  .value_or(QJsonValue())
                  .toDouble(),
              26.0);
    EXPECT_EQ(stage.evaluate(QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth"))
                  .value_or(QJsonValue())
                  .toBool(),
              true);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// Hundreds of idle and slow connections, no token, against a program held to a desktop
// session's usual 1024 descriptors: the show steps on, a sub display opens, the phone's page
// still answers, and the orderly end writes the settings.
TEST_F(RemoteEndToEnd, AFloodOfConnectionsNeitherFreezesTheShowNorLosesItsSettings)
{
    rlimit own{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
    if (own.rlim_max < 2048)
        GTEST_SKIP() << "this machine lets a test open too few connections";
    own.rlim_cur = own.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &own), 0);

    write("show.txt", "'qc-title Remote Show\r\nFirst step\r\n\r\n"
                      "@qc-subset id=\"3\" show=\"on\" text=\"Three\" left=\"60\" top=\"5\"\r\nSecond step\r\n");
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()}, {}, [] {
        const rlimit session{1024, 1024};
        setrlimit(RLIMIT_NOFILE, &session);
    });
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());

    RawConnections idle;
    idle.open(port, 1100);
    RawConnections slow;
    slow.open(port, 300);
    ASSERT_EQ(idle.size() + slow.size(), 1400);
    for (int second = 0; second < 3; ++second) {
        slow.dribble();
        QThread::msleep(1000);
    }
    EXPECT_LT(descriptorsOf(program.pid()), 300) << "the connections are not held";

    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("First step\n")), "First step\n");
    QThread::msleep(600);  // beyond the button wait
    slow.dribble();
    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Second step\n")), "Second step\n");
    EXPECT_FALSE(session.waitForWindows(QStringLiteral("^サブ表示３$")).isEmpty()) << "the sub display opened";
    EXPECT_TRUE(curl({url(QStringLiteral("/api/state"))}).contains("\"pointer\"")) << "the phone's page still answers";

    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
    EXPECT_FALSE(setting(QStringLiteral("Win01Left")).isEmpty()) << "the settings were written at the end";
}

// The program's resident memory in kilobytes; 0 when it cannot be read.
qint64 residentKbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Sends `start` and then up to `megabytes` of `filler` as fast as the program takes it; how
// many megabytes it took before it closed the connection.
int sendUntilClosed(quint16 port, const QByteArray& start, char filler, int megabytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return 0;
    socket.write(start);
    const QByteArray chunk(1024 * 1024, filler);
    int sent = 0;
    for (; sent < megabytes && socket.state() == QAbstractSocket::ConnectedState; ++sent) {
        socket.write(chunk);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
        }
        if (socket.bytesToWrite() > 0)
            break;  // the program reads no more
    }
    return sent;
}

// Requests far beyond any limit, with no token: refused after their first kilobytes, and the
// program no bigger for them.
TEST_F(RemoteEndToEnd, OversizedRequestsCostTheProgramNoMemory)
{
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    QThread::msleep(500);
    const qint64 before = residentKbOf(program.pid());
    ASSERT_GT(before, 0);

    EXPECT_LT(sendUntilClosed(port, "GET /", 'a', 200), 200) << "a request line that never ends";
    EXPECT_LT(sendUntilClosed(port, "GET / HTTP/1.1\r\nX-Pad: ", 'p', 200), 200) << "a header that never ends";
    EXPECT_LT(sendUntilClosed(port, "POST /api/next HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300000000\r\n\r\n",
                              'b', 200), 200)
        << "a body of 300 MB";
    EXPECT_LT(sendUntilClosed(port, "POST /api/next HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                                    "40000000\r\n",
                              'c', 200), 200)
        << "a chunked body of 1 GB";
    const qint64 after = residentKbOf(program.pid());
    EXPECT_LT(after - before, 32 * 1024) << "grew from " << before << " kB to " << after << " kB";
    EXPECT_TRUE(curl({url(QStringLiteral("/api/state"))}).contains("\"pointer\"")) << "the server still answers";
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// Listening on every interface: run only in a network namespace of the test's own (see
// tests/ownnetwork), where no other machine can reach it.
class RemoteOnTheNetwork : public RemoteEndToEnd {
protected:
    void SetUp() override
    {
        if (qgetenv("QC_OWN_NETWORK") != "1")
            GTEST_SKIP() << "listens on every interface: only in a network namespace of its own";
        RemoteEndToEnd::SetUp();
    }
};

// Beyond this machine every request needs the token, and a request that names another
// machine (as a page of another site reaches a rebound name) is refused even with it.
TEST_F(RemoteOnTheNetwork, TheHostMustBeThisMachineAndTheTokenIsAsked)
{
    const QByteArray token = "0123456789abcdef0123456789abcdef";
    write("QCREMOTE.INI", "[Remote]\r\nOn=0\r\nAddress=127.0.0.1\r\nPort=8765\r\nToken=" + token + "\r\n");
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=0.0.0.0:%1").arg(port), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());

    const auto status = [&](const QString& host, const QByteArray& withToken) {
        QStringList args{QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                         QStringLiteral("%{http_code}"), QStringLiteral("-H"), QStringLiteral("Host: ") + host};
        if (!withToken.isEmpty())
            args << QStringLiteral("-H") << QStringLiteral("X-Quillcast-Token: ") + QString::fromLatin1(withToken);
        return curl(args << url(QStringLiteral("/api/state"))).toInt();
    };
    const QString here = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_EQ(status(here, token), 200);
    EXPECT_EQ(status(here, {}), 401);
    EXPECT_EQ(status(QStringLiteral("evil.example:%1").arg(port), token), 421);
    EXPECT_EQ(status(QStringLiteral("localhost.evil.example:%1").arg(port), token), 421);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

TEST_F(RemoteEndToEnd, APortInUseIsToldAndTheProgramGoesOnWithoutIt)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, port));
    QuillcastProcess program(session, home(), {QStringLiteral("--remote=127.0.0.1:%1").arg(port), showPath()});
    const QStringList message = session.waitForWindows(QStringLiteral("^Quillcast リモート操作$"), kStartTimeoutMs);
    ASSERT_FALSE(message.isEmpty()) << "no message about the port";
    session.key(message.first(), {QStringLiteral("Return")});
    ASSERT_TRUE(session.waitUntilGone(QStringLiteral("^Quillcast リモート操作$")));
    const QString controller = session.openController(kStartTimeoutMs);
    EXPECT_FALSE(controller.isEmpty()) << "the program went on";
    EXPECT_TRUE(program.isRunning());
}

} // namespace
} // namespace qc::e2e
