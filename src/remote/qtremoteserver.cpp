/*
 * Serves the remote control over HTTP and WebSockets. start builds a QHttpServer and binds it to a
 * QtGuardedServer listening on the chosen address. Each request is converted into a RemoteRequest
 * for RemoteApi, and its answer becomes a response with fixed headers. Each WebSocket the API
 * accepts is kept in sockets_, gets the state at once, and gets it again whenever the tracker
 * reports a change through pushState. start calls stop first, so calling start again restarts the
 * server. The destructor unregisters the change handler before stopping.
 */
#include "remote/qtremoteserver.h"

#include "remote/remoteapi.h"
#include "remote/remotestate.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QNetworkInterface>
#include <QNetworkRequest>
#include <QWebSocket>

namespace qc {

namespace {

QByteArray header(const QHttpServerRequest& request, const QByteArray& name)
{
    // Header names compare case-insensitively; the first match wins, and a missing header gives an
    // empty array.
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    // Any method not listed reaches the API as "OTHER", which it judges like any other name.
    default: return "OTHER";
    }
}

RemoteRequest remoteRequest(const QHttpServerRequest& request)
{
    // Values are positional, so their order must follow the fields of RemoteRequest.
    return {methodName(request.method()),
            request.url().path(),
            request.query(),
            header(request, "Host"),
            header(request, "Origin"),
            header(request, "X-Quillcast-Token"),
            header(request, "Authorization"),
            request.body()};
}

bool isWebSocketUpgrade(const QHttpServerRequest& request)
{
    return header(request, "Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

} // namespace

QtRemoteServer::QtRemoteServer(RemoteApi& api, PresentationStateTracker& state, QtGuardedServer::Limits limits)
    : api_(api), state_(state), limits_(limits)
{
    // The handle is kept so the destructor can unregister it; the tracker would otherwise call
    // into a destroyed server.
    changeHandler_ = state_.addChangeHandler([this] { pushState(); });
}

QtRemoteServer::~QtRemoteServer()
{
    state_.removeChangeHandler(changeHandler_);
    stop();
}

std::optional<quint16> QtRemoteServer::start(const RemoteListen& listen)
{
    stop();
    http_ = std::make_unique<QHttpServer>();
    const auto answer = [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        const RemoteResponse answer = api_.handle(remoteRequest(request));
        QHttpServerResponse response(answer.contentType, answer.body,
                                     QHttpServerResponder::StatusCode(answer.status));
        response.addHeader("Cache-Control", "no-store");
        response.addHeader("X-Content-Type-Options", "nosniff");
        response.addHeader("Referrer-Policy", "no-referrer");
        // No page of another site may frame these and lay a decoy over their buttons. A
        // broadcasting software's browser source shows a page by itself, not in a frame.
        response.addHeader("X-Frame-Options", "DENY");
        response.addHeader("Content-Security-Policy", "frame-ancestors 'none'");
        response.write(std::move(responder));
    };
    // The missing handler takes every path without a route, so every request except one on "/ws"
    // goes to the API.
    http_->setMissingHandler(answer);
    // Qt upgrades a request to a WebSocket only where a route took it and wrote nothing back;
    // the socket's details are judged once it is open.
    http_->route(QStringLiteral("/ws"), [answer](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        // A plain request to "/ws" gets the API's usual answer. An upgrade writes nothing back, so
        // Qt opens the WebSocket.
        if (!isWebSocketUpgrade(request))
            answer(request, std::move(responder));
    });
    connect(http_.get(), &QAbstractHttpServer::newWebSocketConnection, this, &QtRemoteServer::acceptWebSockets);

    auto* guarded = new QtGuardedServer(limits_);
    // On failure nothing stays half-built: the guarded server is deleted, the HTTP server reset,
    // and nullopt returned.
    if (!guarded->listen(QHostAddress(listen.address), listen.port)) {
        delete guarded;
        http_.reset();
        return std::nullopt;
    }
    http_->bind(guarded);  // the HTTP server owns it from here
    // With port 0 the system picks a free port; serverPort reports the one actually bound.
    return guarded->serverPort();
}

void QtRemoteServer::stop()
{
    // Taken out first: a socket that closes tells its disconnection, which looks it up.
    std::vector<std::unique_ptr<QWebSocket>> closing = std::move(sockets_);
    sockets_.clear();
    for (const auto& socket : closing) {
        // disconnect(this) drops the message and disconnect handlers, so abort runs none of this
        // object's code.
        socket->disconnect(this);
        socket->abort();
    }
    // The sockets are destroyed before the HTTP server that produced them is reset.
    closing.clear();
    http_.reset();
}

QList<QString> QtRemoteServer::ownHosts(const QString& address)
{
    const QHostAddress listening(address);
    QList<QString> hosts;
    // A wildcard address returns every interface address plus the host name and its ".local" form.
    // A specific address returns only itself.
    if (listening == QHostAddress::AnyIPv4 || listening == QHostAddress::AnyIPv6 || listening == QHostAddress::Any) {
        for (const QHostAddress& own : QNetworkInterface::allAddresses())
            hosts << own.toString();
        const QString name = QHostInfo::localHostName();
        if (!name.isEmpty())
            hosts << name << name + QStringLiteral(".local");
    } else {
        hosts << listening.toString();
    }
    return hosts;
}

void QtRemoteServer::acceptWebSockets()
{
    while (http_ && http_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = http_->nextPendingWebSocketConnection();
        // The program's messages are a few bytes: a larger frame or message (Qt would take
        // about 2 GB) closes the socket before it costs the show its memory.
        socket->setMaxAllowedIncomingFrameSize(kMostRemoteBodyBytes);
        socket->setMaxAllowedIncomingMessageSize(kMostRemoteBodyBytes);
        const QUrl url = socket->requestUrl();
        const QNetworkRequest request = socket->request();
        const RemoteRequest details{"GET",
                                    url.path(),
                                    QUrlQuery(url),
                                    request.hasRawHeader("Host") ? request.rawHeader("Host") : url.authority().toLatin1(),
                                    socket->origin().toLatin1(),
                                    request.rawHeader("X-Quillcast-Token"),
                                    request.rawHeader("Authorization"),
                                    {}};
        if (!api_.acceptsWebSocket(details)) {
            // Refused sockets are closed with the policy code, and the unique_ptr destroys them at
            // the end of the iteration.
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            continue;
        }
        QWebSocket* raw = socket.get();
        connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString& message) {
            const QByteArray answer = api_.handleMessage(message);
            if (!answer.isEmpty())
                raw->sendTextMessage(QString::fromUtf8(answer));
        });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] {
            const auto gone = std::find_if(sockets_.begin(), sockets_.end(),
                                           [raw](const auto& socket) { return socket.get() == raw; });
            if (gone != sockets_.end()) {
                // The socket is still emitting this signal, so it is released from the unique_ptr
                // and deleted later rather than at once.
                gone->release()->deleteLater();
                sockets_.erase(gone);
            }
        });
        // The current state is sent before the socket is stored, so a new client never waits for
        // the next change.
        raw->sendTextMessage(QString::fromUtf8(stateJson(state_.state())));
        sockets_.push_back(std::move(socket));
    }
}

void QtRemoteServer::pushState()
{
    if (sockets_.empty())
        return;
    const QString message = QString::fromUtf8(stateJson(state_.state()));
    std::vector<QWebSocket*> deaf;  // clients that no longer read; their disconnect removes them
    for (const auto& socket : sockets_) {
        if (socket->bytesToWrite() > kMostUnsentBytes)
            deaf.push_back(socket.get());
        else
            socket->sendTextMessage(message);
    }
    // Aborting waits until the loop ends, since a disconnect handler that runs erases from
    // sockets_ while it is being iterated.
    for (QWebSocket* socket : deaf)
        socket->abort();
}

} // namespace qc
