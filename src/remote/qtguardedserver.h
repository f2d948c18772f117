#pragma once

#include <QPointer>
#include <QTcpServer>

#include <deque>

namespace qc {

class ConnectionWatch;

// What a client may leave unread of the program's answers before it is cut off: many steps'
// worth of state, far below what would cost the show its memory.
inline constexpr qint64 kMostUnsentBytes = 256 * 1024;

// The listening socket of the remote control, in front of Qt's HTTP server: anyone who can
// reach the port must not be able to hold the show's descriptors or memory. It keeps at most
// a few dozen connections open, closes a connection whose request does not arrive whole in
// time or that sends nothing for long, and refuses an oversized request before it is read
// (see RequestStream). WebSockets, once open, are the server's.
class QtGuardedServer : public QTcpServer {
public:
    struct Limits {
        int mostConnections = 32;
        int requestMs = 10000;  // from a request's first byte to its last
        int idleMs = 30000;     // a connection that sends nothing
    };

    explicit QtGuardedServer(Limits limits, QObject* parent = nullptr) : QTcpServer(parent), limits_(limits) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Makes room for one more: when all places are taken, the oldest connection that is not a
    // WebSocket is closed (a flood then pushes out only its own kind, and the phone's page
    // still loads); whether there is room.
    bool makeRoom();

    Limits limits_;
    std::deque<QPointer<ConnectionWatch>> held_;  // oldest first
};

} // namespace qc
