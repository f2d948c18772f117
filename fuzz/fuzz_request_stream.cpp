// The bytes of one connection to the remote control as they come off the network, before any
// request is read, through the watch that keeps each request within its size limits.
//
// Input: the first byte is the size of the pieces the bytes arrive in (1 to 256), the second
// how many times the rest is sent over (1 to 16, so that headers and bodies go past their
// limits); the rest is the connection's bytes.
#include "remote/remoteapi.h"
#include "remote/requeststream.h"

#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using namespace qc;
using Verdict = RequestStream::Verdict;

// The first verdict that is not Go, or Go; the bytes arriving `piece` at a time.
Verdict verdictOf(const QByteArray& stream, qsizetype piece)
{
    RequestStream watch;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        const Verdict verdict = watch.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        if (verdict != Verdict::Go)
            return verdict;
    }
    return Verdict::Go;
}

// What the size rules say of the first request alone, where they say it without doubt: a
// header that does not end within its limit, or one plain length beyond the body's limit.
std::optional<Verdict> firstRequestByTheRules(const QByteArray& stream)
{
    if (stream.startsWith("\r\n"))
        return std::nullopt;  // blank lines before a request are skipped
    const qsizetype end = stream.indexOf("\r\n\r\n");
    if (end < 0)
        return stream.size() > kMostRequestHeaderBytes ? Verdict::HeaderTooLarge : Verdict::Go;
    if (end > kMostRequestHeaderBytes)
        return Verdict::HeaderTooLarge;
    const QByteArray header = stream.left(end).toLower();
    if (header.contains("transfer-encoding") || header.contains("upgrade") || header.count("content-length") != 1)
        return std::nullopt;
    const qsizetype field = header.indexOf("\r\ncontent-length:");
    if (field < 0)
        return std::nullopt;
    const qsizetype lineEnd = header.indexOf("\r\n", field + 2);
    bool number = false;
    const qint64 length = header.mid(field + 17, lineEnd < 0 ? -1 : lineEnd - field - 17).trimmed().toLongLong(&number);
    if (!number || length <= kMostRemoteBodyBytes || header.mid(field + 17).trimmed().startsWith('+'))
        return std::nullopt;
    return Verdict::BodyTooLarge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype piece = qsizetype(data[0]) + 1;
    const int times = data[1] % 16 + 1;
    const QByteArray stream = QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)).repeated(times);

    // However the bytes are cut into arrivals, the watch judges them alike.
    const Verdict whole = verdictOf(stream, std::max<qsizetype>(stream.size(), 1));
    FUZZ_CHECK(verdictOf(stream, piece) == whole);
    FUZZ_CHECK(verdictOf(stream, 1) == whole);

    if (const std::optional<Verdict> expected = firstRequestByTheRules(stream))
        FUZZ_CHECK(whole == *expected || (*expected == Verdict::Go && whole != Verdict::HeaderTooLarge));
    return 0;
}
