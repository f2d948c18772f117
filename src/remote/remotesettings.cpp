/*
 * Reads, writes and parses the remote control's settings: the [Remote] section with its On,
 * Address, Port and Token keys, the --remote command-line option, and new random tokens. Reading
 * keeps the default for any value that fails its check, so a damaged file still gives usable
 * settings. remoteStartSettings merges the file's values with the command line's before
 * RemoteControl listens.
 */
#include "remote/remotesettings.h"

#include "platform/textfiles.h"
#include "settings/settingslines.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace qc {

namespace {

const QString kSection = QStringLiteral("[Remote]");

// Accepts 1 to 65535 only: "0", "70000" and "80a" all give nullopt.
std::optional<quint16> portOf(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

bool isAddress(const QString& text)
{
    // Any text that QHostAddress parses as IPv4 or IPv6 counts; host names do not.
    return !QHostAddress(text).isNull();
}

bool isToken(const QString& text)
{
    // Only the form newRemoteToken makes is accepted, 32 lowercase hex digits. Any other token in
    // the file is dropped, so a new one is made when needed.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch();
}

} // namespace

RemoteSettings readRemoteSettings(TextFiles& files, const QString& path)
{
    RemoteSettings settings;
    for (const auto& [key, written] : readSettingValues(files, path)) {
        const QString value = written.trimmed();
        // On is true only for exactly "1"; any other value leaves it off.
        if (key == u"On")
            settings.on = value == u"1";
        else if (key == u"Address" && isAddress(value))
            settings.listen.address = value;
        else if (key == u"Port" && portOf(value))
            settings.listen.port = *portOf(value);
        else if (key == u"Token" && isToken(value))
            settings.token = value;
    }
    return settings;
}

bool writeRemoteSettings(TextFiles& files, const QString& path, const RemoteSettings& settings)
{
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("On"), settings.on ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Address"), settings.listen.address},
        {QStringLiteral("Port"), QString::number(settings.listen.port)},
        {QStringLiteral("Token"), settings.token},
    };
    // It holds the token that lets a phone step the show.
    return files.writeLines(path, settingsFileLines(kSection, values), TextFiles::Readers::OwnerOnly);
}

std::optional<RemoteSettings> remoteStartSettings(TextFiles& files, const QString& path, RemoteSettings settings,
                                                  const std::optional<RemoteAsk>& asked)
{
    // When the file has it off and nothing is asked, there is nothing to start and the file is
    // left untouched.
    if (!settings.on && !asked)
        return std::nullopt;
    if (settings.token.isEmpty()) {
        settings.token = newRemoteToken();
        // Kept as the file had it otherwise: the command line asks for one run only.
        writeRemoteSettings(files, path, settings);
    }
    if (asked) {
        // Each part left out keeps the file's value: "--remote=9000" keeps the file's address and
        // uses port 9000.
        settings.listen.address = asked->address.value_or(settings.listen.address);
        settings.listen.port = asked->port.value_or(settings.listen.port);
    }
    return settings;
}

QString remoteListenFailedMessage(const RemoteListen& listen)
{
    return QStringLiteral("リモート操作を開始できません。%1 のポート %2 は使用中か、使えません。\n"
                          "Quillcast はリモート操作なしで続けます。")
        .arg(listen.address)
        .arg(listen.port);
}

QString newRemoteToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
    return token;
}

std::optional<std::variant<RemoteAsk, QString>> parseRemoteOption(const QString& argument)
{
    static const QString option = QStringLiteral("--remote");
    if (argument == option)
        return RemoteAsk{};
    if (!argument.startsWith(option + u'='))
        return std::nullopt;
    const QString place = argument.mid(option.size() + 1);
    RemoteAsk ask;
    QString portText = place;
    // The last colon splits address from port: "[::1]:9000" gives "[::1]" and "9000", and a bare
    // "9000" has no colon and is all port. An unbracketed "::1:9000" also splits into "::1" and
    // port 9000.
    const qsizetype colon = place.lastIndexOf(u':');
    if (colon >= 0) {
        QString address = place.left(colon);
        if (address.startsWith(u'[') && address.endsWith(u']'))
            address = address.mid(1, address.size() - 2);
        if (!isAddress(address))
            return QStringLiteral("'%1' is not an IP address").arg(address);
        // The address is kept in the form QHostAddress writes it, not as typed.
        ask.address = QHostAddress(address).toString();
        portText = place.mid(colon + 1);
    }
    const std::optional<quint16> port = portOf(portText);
    if (!port)
        return QStringLiteral("'%1' is not a port (1-65535)").arg(portText);
    ask.port = *port;
    return ask;
}

bool isLoopback(const QString& address)
{
    return QHostAddress(address).isLoopback();
}

} // namespace qc
