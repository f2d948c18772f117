#pragma once

#include "remote/remotecontrol.h"
#include "remote/qtguardedserver.h"
#include "remote/remotesettings.h"

#include <QHttpServer>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace qc {

class RemoteApi;
class PresentationStateTracker;

// The remote control on the network: Qt's HTTP server hands every request to the API, and
// every WebSocket on /ws gets the state after each change and may send actions.
class QtRemoteServer : public QObject, public RemoteListener {
public:
    QtRemoteServer(RemoteApi& api, PresentationStateTracker& state, QtGuardedServer::Limits limits = {});
    ~QtRemoteServer() override;

    // Listens at the place, afresh; the port it took, or nullopt when it cannot (a port in use).
    std::optional<quint16> start(const RemoteListen& listen) override;
    // Closes the server and every connection.
    void stop() override;

    // The names a request may address this machine by when listening at `address`.
    static QList<QString> ownHosts(const QString& address);

private:
    void acceptWebSockets();
    void pushState();

    RemoteApi& api_;
    PresentationStateTracker& state_;
    std::size_t changeHandler_ = 0;
    QtGuardedServer::Limits limits_;
    std::unique_ptr<QHttpServer> http_;
    std::vector<std::unique_ptr<QWebSocket>> sockets_;
};

} // namespace qc
