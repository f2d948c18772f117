#pragma once

#include "obs/obstransport.h"

#include <QObject>

#include <memory>

class QWebSocket;

namespace qc {

// The WebSocket to OBS on Qt WebSockets. Each open is a socket of its own, so that a close
// asked for here never tells anything, and nothing of an old socket reaches the link.
class QtObsTransport : public QObject, public ObsTransport {
public:
    QtObsTransport();
    ~QtObsTransport() override;

    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void open(const QString& url) override;
    void send(const QByteArray& text) override;
    void close() override;

private:
    Handlers handlers_;
    std::unique_ptr<QWebSocket> socket_;
};

} // namespace qc
