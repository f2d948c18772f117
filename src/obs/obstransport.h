#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace qc {

// A WebSocket to OBS as the link uses it. Everything it tells comes on the user-interface
// thread, never from inside one of its own calls.
class ObsTransport {
public:
    struct Handlers {
        std::function<void(const QByteArray& text)> received;
        // Closed by either side, or never opened; the close code (0 when there was none).
        std::function<void(int closeCode)> closed;
    };

    virtual ~ObsTransport() = default;
    virtual void setHandlers(Handlers handlers) = 0;
    virtual void open(const QString& url) = 0;
    virtual void send(const QByteArray& text) = 0;
    virtual void close() = 0;
};

} // namespace qc
