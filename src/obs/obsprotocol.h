#pragma once

#include "presentation/stepobserver.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace qc {

// The messages of obs-websocket's protocol (version 5, RPC version 1) that Quillcast speaks.
namespace obs {

enum Op { Hello = 0, Identify = 1, Identified = 2, Request = 6, RequestResponse = 7 };

// The close code of a server that refused the password.
inline constexpr int kAuthenticationFailed = 4009;
// A request's status code for an input or scene that is not there.
inline constexpr int kResourceNotFound = 600;

// A message as it came: its op code and data; nullopt for what is no message of the protocol.
struct Message {
    int op = -1;
    QJsonObject data;
};
std::optional<Message> messageOf(const QByteArray& text);

// The answer to a Hello: Identify, with the password's proof where the server asks for one.
// No events are asked for.
QByteArray identify(const QJsonObject& hello, const QString& password);
// base64(sha256(base64(sha256(password + salt)) + challenge))
QString authentication(const QString& password, const QString& salt, const QString& challenge);

QByteArray request(const QString& type, const QString& id, const QJsonObject& data = {});

// A request's answer, as far as the one who asked needs it.
struct Response {
    QString type;
    QString id;
    bool ok = false;
    int code = 0;
    QString comment;
    QJsonObject data;
};
std::optional<Response> responseOf(const Message& message);

// The kinds of text input Quillcast makes: FreeType 2 on Linux and macOS, GDI+ on Windows.
inline const QString kFreeTypeText = QStringLiteral("text_ft2_source_v2");
inline const QString kGdiPlusText = QStringLiteral("text_gdiplus_v2");
QString textInputKind(const QString& platform);

// A text input's settings for a text (line breaks as LF) and, where given, the display's
// look. FreeType 2 keeps its old text when given an empty one: a blank then is a space.
QJsonObject textSettings(const QString& kind, const QString& text, const std::optional<DisplayLook>& look);

} // namespace obs
} // namespace qc
