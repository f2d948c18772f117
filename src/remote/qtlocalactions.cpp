/*
 * Carries local actions over a local socket. The running program calls QtLocalActionServer::start
 * once, and each connection it accepts in take gets one request line, one answer, and a
 * disconnect. askRunningQuillcast is the other end, run from the command line: it writes one
 * request and waits for one answer line.
 */
#include "remote/qtlocalactions.h"

#include "platform/desktop/userruntimefolder.h"
#include "remote/localactions.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace qc {

namespace {

constexpr int kMostOpenConnections = 16;
constexpr int kRequestMs = 3000;
// A step is done at once; a program that takes longer is busy with something else.
constexpr int kAnswerMs = 10000;

bool fromThisUser(const QLocalSocket& socket)
{
    // SO_PEERCRED gives the credentials of the connecting process; a failed lookup counts as
    // another user.
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == ::getuid();
}

} // namespace

QtLocalActionServer::QtLocalActionServer(const LocalActions& actions) : actions_(actions) {}

QtLocalActionServer::~QtLocalActionServer() = default;

QString QtLocalActionServer::start(const QString& programFolder)
{
    const QString folder = userRuntimeFolder(true);
    if (folder.isEmpty())
        return QStringLiteral("quillcast: no private runtime folder: \"quillcast --next\" and the others cannot reach this copy");
    const QString path = localActionSocketPath(folder, programFolder);
    // The program folder's lock is held: a socket left there is a crashed copy's.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        const QString why = server_->errorString();
        server_.reset();
        return QStringLiteral("quillcast: cannot listen for local actions (%1)").arg(why);
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            take(socket);
    });
    return {};
}

void QtLocalActionServer::take(QLocalSocket* socket)
{
    // The socket is never deleted directly in take; this deletes it once it has disconnected.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The server parents its connections until they are deleted.
    if (!fromThisUser(*socket) || server_->findChildren<QLocalSocket*>().size() > kMostOpenConnections) {
        socket->abort();
        return;
    }
    // The timer belongs to the socket and dies with it; a connection still open after three
    // seconds is cut off, even mid-request.
    QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        // peek leaves the bytes buffered, so a request split over several arrivals is seen whole
        // each time. The one byte past the limit tells an overlong line from one still arriving:
        // 65 bytes with no newline aborts the socket.
        const QByteArray request = socket->peek(kMostLocalActionBytes + 1);
        const qsizetype end = request.indexOf('\n');
        if (end < 0) {
            if (request.size() > kMostLocalActionBytes)
                socket->abort();
            return;
        }
        // Only the request and its newline are consumed; the answer is given the line without the
        // newline.
        socket->read(end + 1);
        socket->write(actions_.answer(request.left(end)));
        socket->disconnectFromServer();
    });
}

int askRunningQuillcast(const QString& programFolder, const QByteArray& request, QTextStream& out, QTextStream& err)
{
    const QString folder = userRuntimeFolder(false);
    QLocalSocket socket;
    if (!folder.isEmpty())
        socket.connectToServer(localActionSocketPath(folder, programFolder));
    // A missing runtime folder and a refused connection both mean no program is running for the
    // folder.
    if (folder.isEmpty() || !socket.waitForConnected(kRequestMs)) {
        err << "quillcast: no Quillcast is running for " << programFolder << "\n";
        return 1;
    }
    socket.write(request);
    socket.waitForBytesWritten(kRequestMs);
    QByteArray answer;
    // Reads until a newline arrives or ten seconds pass without data. An empty or partial answer
    // then fails to parse as JSON in localActionOutcome and is reported as no answer.
    while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMs))
        answer += socket.readAll();
    const LocalActionOutcome outcome = localActionOutcome(answer);
    (outcome.done ? out : err) << outcome.line << "\n";
    return outcome.done ? 0 : 1;
}

} // namespace qc
