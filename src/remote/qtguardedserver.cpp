#include "remote/qtguardedserver.h"

#include "remote/requeststream.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace qc {

// Follows one connection: its bytes before Qt's server reads them, and its deadlines.
class ConnectionWatch : public QObject {
public:
    ConnectionWatch(QTcpSocket& socket, const QtGuardedServer::Limits& limits) : QObject(&socket), socket_(socket)
    {
        deadline_.setSingleShot(true);
        idle_.setSingleShot(true);
        idle_.setInterval(limits.idleMs);
        requestMs_ = limits.requestMs;
        connect(&deadline_, &QTimer::timeout, this, [this] { socket_.abort(); });
        connect(&idle_, &QTimer::timeout, this, [this] { socket_.abort(); });
        // Connected before Qt's server takes the socket, so this runs first at every arrival.
        connect(&socket_, &QTcpSocket::readyRead, this, [this] { arrived(); });
        idle_.start();
    }

    bool isOpen() const { return socket_.state() != QAbstractSocket::UnconnectedState; }
    bool isWebSocket() const { return !watching_; }
    void close() { socket_.abort(); }

private:
    void arrived()
    {
        if (refused_) {
            socket_.readAll();
            return;
        }
        // A client that keeps asking (requests, WebSocket pings) but never reads the answers.
        if (socket_.bytesToWrite() > kMostUnsentBytes) {
            socket_.abort();
            return;
        }
        if (!watching_)
            return;
        // What Qt's server has not read yet arrived since the last time.
        const QByteArray bytes = socket_.peek(socket_.bytesAvailable());
        const RequestStream::Verdict verdict = stream_.feed(bytes);
        if (verdict == RequestStream::Verdict::WebSocket) {
            watching_ = false;
            deadline_.stop();
            idle_.stop();
            // Qt's WebSocket server takes the socket over with signals of its own; the
            // unread-answers check is connected again behind them.
            QTimer::singleShot(0, this, [this] {
                connect(&socket_, &QTcpSocket::readyRead, this, [this] { arrived(); });
            });
            return;
        }
        if (verdict != RequestStream::Verdict::Go) {
            refuse(verdict);
            return;
        }
        if (!stream_.midRequest())
            deadline_.stop();
        else if (!deadline_.isActive())
            deadline_.start(requestMs_);
        idle_.start();
    }

    // Answered here and closed: Qt's server never sees the request.
    void refuse(RequestStream::Verdict verdict)
    {
        refused_ = true;
        socket_.readAll();
        socket_.write(refusal(verdict));
        socket_.disconnectFromHost();
        deadline_.start(1000);  // a client that does not take the answer is cut off
    }

    QTcpSocket& socket_;
    RequestStream stream_;
    QTimer deadline_;
    QTimer idle_;
    int requestMs_ = 0;
    bool watching_ = true;
    bool refused_ = false;
};

bool QtGuardedServer::makeRoom()
{
    std::erase_if(held_, [](const QPointer<ConnectionWatch>& watch) { return !watch || !watch->isOpen(); });
    if (int(held_.size()) < limits_.mostConnections)
        return true;
    const auto oldest = std::find_if(held_.begin(), held_.end(), [](const auto& watch) { return !watch->isWebSocket(); });
    if (oldest == held_.end())
        return false;
    (*oldest)->close();
    held_.erase(oldest);
    return true;
}

void QtGuardedServer::incomingConnection(qintptr descriptor)
{
    if (!makeRoom()) {
        ::close(int(descriptor));
        return;
    }
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    held_.push_back(new ConnectionWatch(*socket, limits_));
    addPendingConnection(socket);
}

} // namespace qc
