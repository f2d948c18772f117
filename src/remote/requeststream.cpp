#include "remote/requeststream.h"

#include "remote/remoteapi.h"

#include <QList>

#include <algorithm>

namespace qc {

namespace {

// A chunked body carries its sizes and line ends besides its data.
constexpr qint64 kMostChunkedBytes = kMostRemoteBodyBytes + 1024;
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray kChunkedEnd = QByteArrayLiteral("\r\n0\r\n\r\n");

// The values of a header field, by its name in any case.
QList<QByteArray> fieldValues(const QByteArray& header, const QByteArray& name)
{
    QList<QByteArray> values;
    const QList<QByteArray> lines = header.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            values << line.mid(colon + 1).trimmed();
    }
    return values;
}

} // namespace

// Each part of the stream takes what is its own and leaves the rest to the next: a loop, not
// a call per request, since one arrival may hold thousands of them.
RequestStream::Verdict RequestStream::feed(QByteArrayView bytes)
{
    for (;;) {
        qsizetype used = 0;
        Verdict verdict = Verdict::Go;
        switch (phase_) {
        case Phase::Stopped:
            return Verdict::WebSocket;
        case Phase::Header:
            verdict = header(bytes, used);
            break;
        case Phase::Body:
            verdict = body(bytes, used);
            break;
        case Phase::Chunked:
            verdict = chunked(bytes, used);
            break;
        }
        if (verdict != Verdict::Go || used >= bytes.size())
            return verdict;
        bytes = bytes.sliced(used);
    }
}

RequestStream::Verdict RequestStream::header(QByteArrayView bytes, qsizetype& used)
{
    // Only as much is kept as a header may hold; the end may straddle two arrivals.
    const qsizetype before = header_.size();
    const qsizetype room = std::max<qsizetype>(0, kMostRequestHeaderBytes + kHeaderEnd.size() - before);
    header_.append(bytes.first(std::min(room, bytes.size())));
    const qsizetype end = header_.indexOf(kHeaderEnd, std::max<qsizetype>(0, before - 3));
    if (end < 0) {
        used = bytes.size();
        return header_.size() > kMostRequestHeaderBytes ? Verdict::HeaderTooLarge : Verdict::Go;
    }
    if (end > kMostRequestHeaderBytes)
        return Verdict::HeaderTooLarge;
    used = end + kHeaderEnd.size() - before;
    const QByteArray header = header_.left(end).toLower();
    header_.clear();
    return header.trimmed().isEmpty() ? Verdict::Go : headerEnded(header);  // blank lines between requests
}

RequestStream::Verdict RequestStream::headerEnded(const QByteArray& header)
{
    // Only the one WebSocket there is ends the watch; an upgrade asked elsewhere stays HTTP.
    const bool toWebSocket = header.startsWith("get /ws ") || header.startsWith("get /ws?");
    if (toWebSocket && fieldValues(header, "upgrade").contains("websocket")
        && !fieldValues(header, "sec-websocket-key").isEmpty()) {
        phase_ = Phase::Stopped;
        return Verdict::WebSocket;
    }
    if (!fieldValues(header, "transfer-encoding").isEmpty()) {
        phase_ = Phase::Chunked;
        chunkedBytes_ = 0;
        chunkedTail_ = QByteArrayLiteral("\r\n");  // the body begins at the start of a line
        return Verdict::Go;
    }
    const QList<QByteArray> lengths = fieldValues(header, "content-length");
    qint64 length = 0;
    for (const QByteArray& text : lengths) {
        bool number = !text.isEmpty() && text.size() <= 18;
        for (const char c : text)
            number = number && c >= '0' && c <= '9';
        if (!number || (text != lengths.first()))
            return Verdict::Malformed;
        length = text.toLongLong();
    }
    if (length > kMostRemoteBodyBytes)
        return Verdict::BodyTooLarge;
    phase_ = Phase::Body;
    bodyLeft_ = length;
    return Verdict::Go;
}

RequestStream::Verdict RequestStream::body(QByteArrayView bytes, qsizetype& used)
{
    used = std::min<qint64>(bodyLeft_, bytes.size());
    bodyLeft_ -= used;
    if (bodyLeft_ == 0)
        phase_ = Phase::Header;
    return Verdict::Go;
}

// A chunked body ends with a chunk of size 0 and an empty line. Its sizes and any extensions
// are not read: only its bytes are counted, up to its end.
RequestStream::Verdict RequestStream::chunked(QByteArrayView bytes, qsizetype& used)
{
    // The end may straddle two arrivals: the last bytes seen are searched again.
    const QByteArray seen = chunkedTail_ + bytes.toByteArray();
    const qsizetype end = seen.indexOf(kChunkedEnd);
    used = end < 0 ? bytes.size() : end + kChunkedEnd.size() - chunkedTail_.size();
    chunkedBytes_ += used;
    if (chunkedBytes_ > kMostChunkedBytes)
        return Verdict::BodyTooLarge;
    if (end < 0) {
        chunkedTail_ = seen.right(kChunkedEnd.size() - 1);
        return Verdict::Go;
    }
    phase_ = Phase::Header;
    chunkedTail_.clear();
    return Verdict::Go;
}

bool RequestStream::midRequest() const
{
    return phase_ == Phase::Chunked || (phase_ == Phase::Body && bodyLeft_ > 0)
           || (phase_ == Phase::Header && !header_.trimmed().isEmpty());
}

QByteArray refusal(RequestStream::Verdict verdict)
{
    QByteArray status;
    switch (verdict) {
    case RequestStream::Verdict::HeaderTooLarge: status = "431 Request Header Fields Too Large"; break;
    case RequestStream::Verdict::BodyTooLarge: status = "413 Content Too Large"; break;
    case RequestStream::Verdict::Malformed: status = "400 Bad Request"; break;
    case RequestStream::Verdict::Go:
    case RequestStream::Verdict::WebSocket: return {};
    }
    return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

} // namespace qc
