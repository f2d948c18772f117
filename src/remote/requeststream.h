#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace qc {

inline constexpr qsizetype kMostRequestHeaderBytes = 8192;

// Watches the bytes of one HTTP connection as they arrive, before any request is read whole,
// so that no request line, header or body can grow the program's memory beyond a few
// kilobytes: a header (request line and fields) beyond 8 KB, a body beyond what any request
// needs, two different lengths, or a length that is no number end the connection. A request
// that turns the connection into a WebSocket ends the watch: its frames have limits of their
// own.
class RequestStream {
public:
    enum class Verdict {
        Go,               // nothing wrong so far
        HeaderTooLarge,   // 431
        BodyTooLarge,     // 413
        Malformed,        // 400
        WebSocket,        // no longer watched
    };

    Verdict feed(QByteArrayView bytes);
    // Whether part of a request has come and the rest not yet (a slow client holds it open).
    bool midRequest() const;

private:
    enum class Phase { Header, Body, Chunked, Stopped };

    // Each reads what is its own from the front of `bytes`, telling how much in `used`.
    Verdict header(QByteArrayView bytes, qsizetype& used);
    Verdict body(QByteArrayView bytes, qsizetype& used);
    Verdict chunked(QByteArrayView bytes, qsizetype& used);
    Verdict headerEnded(const QByteArray& header);

    Phase phase_ = Phase::Header;
    QByteArray header_;      // the current request's header so far
    qint64 bodyLeft_ = 0;
    qint64 chunkedBytes_ = 0;
    QByteArray chunkedTail_;  // the last bytes of a chunked body, where its end may begin
};

// The status line and fields that refuse a request for `verdict`, closing the connection.
QByteArray refusal(RequestStream::Verdict verdict);

} // namespace qc
