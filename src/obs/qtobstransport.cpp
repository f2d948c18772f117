#include "obs/qtobstransport.h"

#include <QUrl>
#include <QWebSocket>

namespace qc {

namespace {

// OBS's messages to Quillcast are small answers; a larger one is no answer of OBS.
constexpr qint64 kMostMessageBytes = 1024 * 1024;

} // namespace

QtObsTransport::QtObsTransport() = default;

QtObsTransport::~QtObsTransport()
{
    close();
}

void QtObsTransport::open(const QString& url)
{
    close();
    socket_ = std::make_unique<QWebSocket>();
    QWebSocket* socket = socket_.get();
    socket->setMaxAllowedIncomingFrameSize(kMostMessageBytes);
    socket->setMaxAllowedIncomingMessageSize(kMostMessageBytes);
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& message) {
        if (handlers_.received)
            handlers_.received(message.toUtf8());
    });
    // Queued: the link may open the next socket from its handler, while this one is still
    // in the middle of telling.
    connect(
        socket, &QWebSocket::disconnected, this,
        [this, socket] {
            if (socket_.get() != socket)
                return;
            const int code = int(socket->closeCode());
            socket_.release()->deleteLater();
            if (handlers_.closed)
                handlers_.closed(code == QWebSocketProtocol::CloseCodeNormal ? 0 : code);
        },
        Qt::QueuedConnection);
    socket->open(QUrl(url));
}

void QtObsTransport::send(const QByteArray& text)
{
    if (socket_)
        socket_->sendTextMessage(QString::fromUtf8(text));
}

void QtObsTransport::close()
{
    if (!socket_)
        return;
    QWebSocket* socket = socket_.release();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace qc
