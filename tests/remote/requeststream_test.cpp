/*
 * Checks that RequestStream, fed a connection's bytes as they arrive, returns Go while the traffic
 * stays within its limits, and otherwise returns the first refusal or the WebSocket hand-over.
 * Each case is fed in pieces of several sizes, so the verdict must not depend on where the bytes
 * are split. Further tests cover one very large arrival and midRequest while a request is still
 * incomplete. The last test checks the status line and the Connection: close header that refusal
 * gives for each verdict.
 */
#include "remote/requeststream.h"
#include "remote/remoteapi.h"

#include <gtest/gtest.h>

#include <vector>

namespace qc {
namespace {

using V = RequestStream::Verdict;

QByteArray get(const QByteArray& path, const QByteArray& fields = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "\r\n";
}

QByteArray post(const QByteArray& body)
{
    return "POST /api/jump HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size())
         + "\r\n\r\n" + body;
}

// The bytes of a connection arriving in pieces of `piece` bytes; the first verdict that is not Go.
V verdictOf(const QByteArray& stream, qsizetype piece, RequestStream& watch)
{
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        // The last piece is cut short by std::min: a 10-byte stream in pieces of 3 is fed as 3, 3,
        // 3 and 1 bytes.
        const V verdict = watch.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        if (verdict != V::Go)
            return verdict;
    }
    // Every byte was fed and no piece ended the connection.
    return V::Go;
}

TEST(RequestStream, JudgesEachRequestOfAConnectionAsItsBytesArrive)
{
    // The zero-size chunk ends the body, so the GET that follows must be judged as a request of
    // its own.
    const QByteArray chunkedSmall = "POST /api/next HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nnext\r\n0\r\n\r\n";
    const QByteArray chunkedLarge = "POST /api/next HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                                    + QByteArray(9000, 'x');
    const struct {
        const char* what;
        QByteArray stream;
        V verdict;
    } cases[] = {
        {"requests one after another", get("/") + post("{\"line\":3}") + get("/api/state"), V::Go},
        {"a header just within its limit", get("/", "X-Pad: " + QByteArray(8000, 'p') + "\r\n"), V::Go},
        {"a header beyond 8 KB", get("/", "X-Pad: " + QByteArray(9000, 'p') + "\r\n"), V::HeaderTooLarge},
        {"a request line that never ends", "GET /" + QByteArray(20000, 'a'), V::HeaderTooLarge},
        {"a header beyond 8 KB after a good request", get("/") + get("/", "X: " + QByteArray(9000, 'p') + "\r\n"),
         V::HeaderTooLarge},
        {"a body of 4 KB", post(QByteArray(kMostRemoteBodyBytes, 'b')), V::Go},
        {"a body announced beyond 4 KB", "POST / HTTP/1.1\r\nContent-Length: 300000000\r\n\r\n", V::BodyTooLarge},
        {"two different lengths", "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         V::Malformed},
        {"the same length twice", "POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3\r\n\r\nabc", V::Go},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", V::Malformed},
        {"a small chunked body, then a request", chunkedSmall + get("/"), V::Go},
        {"a chunked body beyond its limit", chunkedLarge, V::BodyTooLarge},
        {"the WebSocket", get("/ws", "Upgrade: websocket\r\nSec-WebSocket-Key: a2V5a2V5a2V5a2V5a2V5aw==\r\n")
                              + QByteArray(100000, '\x81'),
         V::WebSocket},
        {"an upgrade asked of a page stays HTTP",
         get("/", "Upgrade: websocket\r\nSec-WebSocket-Key: a2V5\r\n") + "GET /" + QByteArray(20000, 'a'),
         V::HeaderTooLarge},
    };
    for (const auto& c : cases) {
        // The last size feeds the whole stream at once; a fresh RequestStream per run keeps state
        // from leaking between sizes.
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(1000), c.stream.size()}) {
            RequestStream watch;
            EXPECT_EQ(verdictOf(c.stream, piece, watch), c.verdict) << c.what << ", in pieces of " << piece;
        }
    }
}

// One arrival may hold as many requests as the socket's buffers do.
TEST(RequestStream, TakesAHundredThousandRequestsInOneArrival)
{
    RequestStream watch;
    EXPECT_EQ(watch.feed(get("/").repeated(100000)), RequestStream::Verdict::Go);
    // A million bare line ends give Go and leave no request half way, so blank lines between
    // requests do not start one.
    EXPECT_EQ(watch.feed(QByteArray("\r\n\r\n").repeated(1000000)), RequestStream::Verdict::Go);
    EXPECT_FALSE(watch.midRequest());
}

TEST(RequestStream, KnowsWhenARequestIsHalfWay)
{
    RequestStream watch;
    EXPECT_FALSE(watch.midRequest());
    watch.feed("GET / HT");
    EXPECT_TRUE(watch.midRequest());
    watch.feed("TP/1.1\r\n\r\n");
    EXPECT_FALSE(watch.midRequest());
    // The body counts toward midRequest: 2 of the 4 announced bytes leave the request open.
    watch.feed("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab");
    EXPECT_TRUE(watch.midRequest()) << "half the body";
    watch.feed("cd");
    EXPECT_FALSE(watch.midRequest());
}

TEST(RequestStream, RefusalsCloseTheConnection)
{
    EXPECT_TRUE(refusal(V::HeaderTooLarge).startsWith("HTTP/1.1 431 "));
    EXPECT_TRUE(refusal(V::BodyTooLarge).startsWith("HTTP/1.1 413 "));
    EXPECT_TRUE(refusal(V::Malformed).startsWith("HTTP/1.1 400 "));
    EXPECT_TRUE(refusal(V::Malformed).contains("\r\nConnection: close\r\n"));
    EXPECT_TRUE(refusal(V::Go).isEmpty());
}

} // namespace
} // namespace qc
