/*
 * Reads and writes the [OBS] section of a settings file, and parses host:port addresses for it and
 * for the "--obs" option. Reading starts from `ObsSettings`' defaults and overrides a key only
 * when its value passes the checks, so a bad line leaves the default. Writing emits every key in a
 * fixed order, asking `TextFiles` for owner-only readers.
 */
#include "obs/obssettings.h"

#include "platform/textfiles.h"
#include "settings/settingslines.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace qc {

namespace {

const QString kSection = QStringLiteral("[OBS]");

bool isMachineName(const QString& text)
{
    // A letter or digit, then up to 252 letters, digits, dots or hyphens: 253 characters at most.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    return name.match(text).hasMatch();
}

QString numbered(const char* key, int index)
{
    return QLatin1String(key) + QString::number(index);
}

} // namespace

QString ObsAddress::text() const
{
    // IPv6 hosts are bracketed so the last colon stays the port's; for example, "::1" and 4455
    // give "[::1]:4455".
    return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
}

std::optional<ObsAddress> obsAddressOf(const QString& text)
{
    // The last colon splits host from port, so bracketed IPv6 works. For example, "[::1]:4455"
    // gives host "::1" and port 4455, while ":4455" fails because the colon at 0 leaves no host.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool number = false;
    const uint port = text.mid(colon + 1).toUInt(&number);
    if (!number || port == 0 || port > 65535)
        return std::nullopt;
    const QHostAddress address(host);
    // A host that `QHostAddress` parses is stored in its canonical form; any other host must match
    // the machine-name pattern.
    if (address.isNull() && !isMachineName(host))
        return std::nullopt;
    return ObsAddress{address.isNull() ? host : address.toString(), quint16(port)};
}

ObsSettings readObsSettings(TextFiles& files, const QString& path)
{
    ObsSettings settings;
    // Should a key appear twice, the later valid value wins, since each match overwrites.
    for (const auto& [key, written] : readSettingValues(files, path)) {
        const QString value = written.trimmed();
        // "Use" and "Look" accept only "1" or "0" after trimming; anything else keeps the default.
        const bool flag = value == u"1";
        if (key == u"Use" && (flag || value == u"0"))
            settings.use = flag;
        else if (key == u"Look" && (flag || value == u"0"))
            settings.look = flag;
        else if (key == u"Address" && obsAddressOf(value))
            settings.address = *obsAddressOf(value);
        else if (key == u"Password")
            settings.password = written;  // spaces may be part of it
        else if (key == u"TextSource" && !value.isEmpty())
            settings.textSource = value;
        else if (key == u"TextFolder")
            settings.textFolder = value;
        // Sub display keys are tried on every line; for example, "SubTextSource0" fills slot 0,
        // and numbers at or past `kObsSubDisplays` are ignored. Unlike "TextSource", an empty
        // value is taken, leaving that source unset.
        for (int i = 0; i < kObsSubDisplays; ++i) {
            if (key == numbered("SubTextSource", i))
                settings.subTextSources[i] = value;
            else if (key == numbered("SubPictureSource", i))
                settings.subPictureSources[i] = value;
        }
    }
    return settings;
}

bool writeObsSettings(TextFiles& files, const QString& path, const ObsSettings& settings)
{
    QList<std::pair<QString, QString>> values{
        {QStringLiteral("Use"), settings.use ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Address"), settings.address.text()},
        {QStringLiteral("Password"), settings.password},
        {QStringLiteral("TextSource"), settings.textSource},
        {QStringLiteral("Look"), settings.look ? QStringLiteral("1") : QStringLiteral("0")},
    };
    for (int i = 0; i < kObsSubDisplays; ++i)
        values.append({numbered("SubTextSource", i), settings.subTextSources[i]});
    for (int i = 0; i < kObsSubDisplays; ++i)
        values.append({numbered("SubPictureSource", i), settings.subPictureSources[i]});
    values.append({QStringLiteral("TextFolder"), settings.textFolder});
    // The values include the password, hence the owner-only readers.
    return files.writeLines(path, settingsFileLines(kSection, values), TextFiles::Readers::OwnerOnly);
}

std::optional<std::variant<std::optional<ObsAddress>, QString>> parseObsOption(const QString& argument)
{
    static const QString option = QStringLiteral("--obs");
    // Plain "--obs" gives an empty inner optional: OBS is used with the file's address.
    if (argument == option)
        return std::optional<ObsAddress>();
    // Other arguments give nullopt, meaning not this option; a bad address gives the error text
    // instead.
    if (!argument.startsWith(option + u'='))
        return std::nullopt;
    const QString place = argument.mid(option.size() + 1);
    if (const std::optional<ObsAddress> address = obsAddressOf(place))
        return address;
    return QStringLiteral("'%1' is not ADDRESS:PORT").arg(place);
}

} // namespace qc
