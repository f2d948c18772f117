/*
 * Judges each remote-control HTTP request and WebSocket message, and turns it into a response or a
 * step on the presentation. handle checks in a fixed order: the Host header, the body size, the
 * fixed pages, the /api/ prefix and then the token. It then either returns the state as JSON or
 * passes a named action and its line to the shared step operator. acceptsWebSocket applies the
 * same host and token rules to /ws, and handleMessage reads an action from plain text or JSON.
 * Every refusal is a compact JSON object with an "error" field.
 */
#include "remote/remoteapi.h"

#include "presentation/stepoperator.h"
#include "remote/remotestate.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace qc {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");
const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray kScript = QByteArrayLiteral("text/javascript; charset=utf-8");

// Wraps the message as {"error": message} in compact JSON under the given status; every refusal in
// this file is built here.
RemoteResponse error(int status, const QString& message)
{
    return {status, kJson, QJsonDocument(QJsonObject{{"error", message}}).toJson(QJsonDocument::Compact)};
}

// The program's pages and what they share, by path.
struct Page {
    QString resource;
    QByteArray type;
};

// Maps the four fixed paths to Qt resources. Any other path gives nullopt, so handle goes on to
// look under /api/.
std::optional<Page> pageAt(const QString& path)
{
    if (path == u"/")
        return Page{QStringLiteral(":/remote/control.html"), kHtml};
    if (path == u"/overlay")
        return Page{QStringLiteral(":/remote/overlay.html"), kHtml};
    if (path == u"/stage")
        return Page{QStringLiteral(":/remote/stage.html"), kHtml};
    if (path == u"/pages.js")
        return Page{QStringLiteral(":/remote/pages.js"), kScript};
    return std::nullopt;
}

RemoteResponse page(const Page& page)
{
    QFile file(page.resource);
    // A known page whose resource cannot be opened is answered with 500, not 404, because the path
    // itself was one of the known pages.
    if (!file.open(QIODevice::ReadOnly))
        return error(500, QStringLiteral("the page is missing from the program"));
    return {200, page.type, file.readAll()};
}

RemoteResponse actionRefused(ActionRefusal refusal)
{
    // A refusal because the show is not running maps to 409, a missing line number to 400, and
    // every other refusal to 404.
    const int status = refusal == ActionRefusal::NotRunning     ? 409
                       : refusal == ActionRefusal::NoLineNumber ? 400
                                                                : 404;
    return error(status, actionRefusalText(refusal));
}

// The host of a Host header ("name", "name:port", "[v6]:port"), lower case; empty when the
// header is anything else.
QString hostPart(const QByteArray& header)
{
    // The whole header must be a bracketed IPv6 literal, or a name or IPv4 address made of
    // letters, digits, dots and hyphens, with an optional port of one to five digits. Anything
    // else, such as user info or a path, fails here.
    static const QRegularExpression form(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?$"));
    const QString text = QString::fromLatin1(header);
    if (!form.match(text).hasMatch())
        return {};
    // QUrl then takes out the host without brackets or port: "[::1]:8765" gives "::1", and
    // "Example:80" gives "example".
    const QUrl url(QStringLiteral("http://") + text + u'/');
    return url.isValid() ? url.host().toLower() : QString();
}

// Equal without telling by its time how much of the token was right.
bool sameToken(const QByteArray& given, const QString& token)
{
    // An empty configured token matches nothing, so sending nothing never passes. A length
    // mismatch returns early, so only the length shows in the timing.
    const QByteArray expected = token.toLatin1();
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    // Every byte is compared and the differences are ORed together, so the loop takes the same
    // time wherever the first mismatch lies.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

} // namespace

RemoteApi::RemoteApi(Parts parts) : parts_(parts) {}

bool RemoteApi::hostAllowed(const QByteArray& header) const
{
    const QString host = hostPart(header);
    if (host.isEmpty())
        return false;
    const QHostAddress address(host);
    if (host == u"localhost" || address.isLoopback())
        return true;
    for (const QString& allowed : parts_.access.hosts) {
        // Names compare as names; two texts that are no address would compare equal as
        // addresses (both null), which let any name through.
        if (host == allowed.toLower() || (!address.isNull() && address.isEqual(QHostAddress(allowed))))
            return true;
    }
    return false;
}

bool RemoteApi::tokenGiven(const RemoteRequest& request) const
{
    // The scheme's name is case-insensitive (RFC 9110).
    static const QByteArray bearer = QByteArrayLiteral("bearer ");
    // Only the first seven bytes are lowered, so "Bearer abc" and "BEARER abc" both give "abc".
    // Without that scheme the value is empty and never matches.
    const QByteArray fromAuthorization = request.authorization.left(bearer.size()).toLower() == bearer
                                             ? request.authorization.mid(bearer.size()).trimmed()
                                             : QByteArray();
    // The token is tried in three places: the X-Quillcast-Token header, an Authorization Bearer
    // value, and a "token" query item. A match in any one of them is enough.
    return sameToken(request.token, parts_.access.token) || sameToken(fromAuthorization, parts_.access.token)
           || sameToken(request.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toLatin1(),
                        parts_.access.token);
}

// A page the server itself served: its origin names an allowed host and the server's port.
bool RemoteApi::sameOrigin(const QByteArray& origin) const
{
    const QUrl url(QString::fromLatin1(origin));
    return url.scheme() == u"http" && url.port(80) == parts_.access.port && hostAllowed(url.authority().toLatin1());
}

RemoteResponse RemoteApi::handle(const RemoteRequest& request) const
{
    // A name that is not ours could be another site's, pointed at this machine (DNS rebinding).
    if (!hostAllowed(request.host))
        return error(421, QStringLiteral("this server answers only to its own address"));
    // The size check comes before any routing, so an oversized body is refused even on a page
    // path.
    if (request.body.size() > kMostRemoteBodyBytes)
        return error(413, QStringLiteral("the request body is too large"));

    // HEAD counts as GET and gets the same response, body included.
    const bool get = request.method == "GET" || request.method == "HEAD";
    if (const std::optional<Page> found = pageAt(request.path)) {
        if (!get)
            return error(405, QStringLiteral("only GET"));
        return page(*found);
    }
    if (!request.path.startsWith(u"/api/"))
        return error(404, QStringLiteral("no such page"));

    // Beyond this machine, or from another site's page, control and state need the token.
    const bool foreignOrigin = !request.origin.isEmpty() && !sameOrigin(request.origin);
    // A request with no Origin header is not counted as foreign, so on loopback it needs no token.
    if ((!parts_.access.loopbackOnly || foreignOrigin) && !tokenGiven(request))
        return error(401, QStringLiteral("the access token is missing or wrong"));

    // mid(5) drops "/api/", so "/api/next" gives the action name "next".
    const QString name = request.path.mid(5);
    if (name == u"state") {
        if (!get)
            return error(405, QStringLiteral("only GET"));
        return {200, kJson, stateJson(parts_.state.state())};
    }
    if (request.method != "POST")
        return error(405, QStringLiteral("only POST"));
    // The line comes from the query first, then from a JSON body's "line" field, and else from the
    // whole trimmed body. ?line=12, {"line":12} and a body of "12" all give "12".
    QString line = request.query.queryItemValue(QStringLiteral("line"));
    if (line.isEmpty()) {
        const QJsonObject object = QJsonDocument::fromJson(request.body).object();
        line = object.contains(u"line") ? object.value(u"line").toVariant().toString()
                                        : QString::fromUtf8(request.body).trimmed();
    }
    const ActionRefusal refusal = act(name, line);
    // A performed action is answered with the state after it, so the client need not ask for it
    // again.
    return refusal == ActionRefusal::None ? RemoteResponse{200, kJson, stateJson(parts_.state.state())}
                                          : actionRefused(refusal);
}

ActionRefusal RemoteApi::act(const QString& action, const QString& line) const
{
    // The running flag is read afresh on each call.
    return performNamedAction(parts_.steps, parts_.state.state().running, action, line);
}

bool RemoteApi::acceptsWebSocket(const RemoteRequest& request) const
{
    if (!hostAllowed(request.host) || request.path != u"/ws")
        return false;
    const bool foreignOrigin = !request.origin.isEmpty() && !sameOrigin(request.origin);
    // This is handle's token rule turned round: a socket opens without a token only when listening
    // on loopback and the Origin is absent or the server's own.
    return (parts_.access.loopbackOnly && !foreignOrigin) || tokenGiven(request);
}

QByteArray RemoteApi::handleMessage(const QString& message) const
{
    QString action = message.trimmed();
    QString line;
    // A JSON object supplies the action and line fields. Other text splits at its first space:
    // "jump 12" gives action "jump" and line "12", while "next" keeps an empty line.
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
    if (document.isObject()) {
        action = document.object().value(u"action").toString();
        line = document.object().value(u"line").toVariant().toString();
    } else if (const qsizetype space = action.indexOf(u' '); space > 0) {
        line = action.mid(space + 1);
        action = action.left(space);
    }
    const ActionRefusal refusal = act(action, line);
    // A refusal sends only the JSON error body, because a WebSocket message has no status code.
    return refusal == ActionRefusal::None ? QByteArray() : actionRefused(refusal).body;
}

} // namespace qc
