/*
 * Builds and parses the obs-websocket JSON messages. `messageOf` and `responseOf` turn incoming
 * frames into an op code, data and request status; `identify` and `request` build outgoing frames
 * in compact JSON. `textSettings` turns a text and an optional display look into a text input's
 * settings for the kind `textInputKind` picks from the platform. No function here keeps state.
 */
#include "obs/obsprotocol.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <cmath>

namespace qc::obs {

namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray sha256Base64(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toBase64();
}

// OBS keeps colours as 0xAABBGGRR.
qint64 obsColour(const QString& rrggbb)
{
    // Text that does not parse as hexadecimal, such as one with a leading "#", gives opaque white.
    // For example, "FF8000" gives 0xFF0080FF: alpha FF, blue 00, green 80, red FF.
    bool ok = false;
    const uint rgb = rrggbb.toUInt(&ok, 16);
    if (!ok)
        return 0xFFFFFFFF;
    const uint red = (rgb >> 16) & 0xFF;
    const uint green = (rgb >> 8) & 0xFF;
    const uint blue = rgb & 0xFF;
    // Widened to `qint64` so the JSON number stays positive when alpha sets the top bit.
    return qint64(0xFF000000u | (blue << 16) | (green << 8) | red);
}

} // namespace

std::optional<Message> messageOf(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Both a numeric "op" and an object "d" are required; non-JSON text and other shapes give
    // nullopt, which `ObsLink` ignores.
    if (!object.value(u"op").isDouble() || !object.value(u"d").isObject())
        return std::nullopt;
    return Message{object.value(u"op").toInt(), object.value(u"d").toObject()};
}

QString authentication(const QString& password, const QString& salt, const QString& challenge)
{
    // Two rounds of hashing: password plus salt gives a base64 secret, and the secret plus the
    // challenge is hashed again.
    const QByteArray secret = sha256Base64((password + salt).toUtf8());
    return QString::fromLatin1(sha256Base64(secret + challenge.toUtf8()));
}

QByteArray identify(const QJsonObject& hello, const QString& password)
{
    QJsonObject data{{"rpcVersion", 1}, {"eventSubscriptions", 0}};
    const QJsonObject asked = hello.value(u"authentication").toObject();
    // A Hello without an authentication object gets no proof, whatever password is set.
    if (!asked.isEmpty())
        data.insert(u"authentication", authentication(password, asked.value(u"salt").toString(),
                                                      asked.value(u"challenge").toString()));
    return compact({{"op", Identify}, {"d", data}});
}

QByteArray request(const QString& type, const QString& id, const QJsonObject& data)
{
    QJsonObject d{{"requestType", type}, {"requestId", id}};
    // "requestData" is left out when empty, as for GetVersion and GetCurrentProgramScene.
    if (!data.isEmpty())
        d.insert(u"requestData", data);
    return compact({{"op", Request}, {"d", d}});
}

std::optional<Response> responseOf(const Message& message)
{
    if (message.op != RequestResponse)
        return std::nullopt;
    const QJsonObject status = message.data.value(u"requestStatus").toObject();
    // Missing fields read as empty, zero or false, so a malformed answer counts as refused with
    // code 0.
    return Response{message.data.value(u"requestType").toString(),
                    message.data.value(u"requestId").toString(),
                    status.value(u"result").toBool(),
                    status.value(u"code").toInt(),
                    status.value(u"comment").toString(),
                    message.data.value(u"responseData").toObject()};
}

QString textInputKind(const QString& platform)
{
    // Any platform but "windows" gets FreeType 2.
    return platform == u"windows" ? kGdiPlusText : kFreeTypeText;
}

QJsonObject textSettings(const QString& kind, const QString& text, const std::optional<DisplayLook>& look)
{
    const bool freeType = kind != kGdiPlusText;
    QJsonObject settings{{"text", text.isEmpty() && freeType ? QStringLiteral(" ") : text}};
    if (!look)
        return settings;
    // The display window draws its points at 96 dots per inch; OBS sizes its text in pixels.
    const int pixels = int(std::lround(look->fontSize * 96.0 / 72.0));
    // Bold sets bit 1 of the flags and italic bit 2, so both give 3.
    settings.insert(u"font", QJsonObject{{"face", look->fontName},
                                          {"size", pixels},
                                          {"style", QString()},
                                          {"flags", (look->bold ? 1 : 0) | (look->italic ? 2 : 0)}});
    const qint64 colour = obsColour(look->foreColor);
    // The FreeType 2 kind takes two colour keys, set alike here for one plain colour; GDI+ takes
    // one.
    if (freeType) {
        settings.insert(u"color1", colour);
        settings.insert(u"color2", colour);
    } else {
        settings.insert(u"color", colour);
    }
    return settings;
}

} // namespace qc::obs
