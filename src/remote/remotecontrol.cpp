/*
 * Keeps the remote control's settings and puts them in force. start reads the settings file and
 * listens when the file or the command line asks for it; apply writes an operator's choice and
 * restarts the listener. Before each start, listen refills the shared RemoteAccess that the API
 * checks, so the hosts, the loopback rule and the token match the place being listened at.
 */
#include "remote/remotecontrol.h"

#include "platform/messagebox.h"
#include "platform/textfiles.h"
#include "settings/settingsfile.h"

#include <QHostAddress>
#include <QUrl>

namespace qc {

RemoteControl::RemoteControl(Parts parts) : parts_(std::move(parts)) {}

void RemoteControl::start(const QString& settingsPath, const std::optional<RemoteAsk>& asked)
{
    settingsPath_ = settingsPath;
    parts_.files.removeUnfinishedSaves(settingsPath);  // it may hold the token
    settings_ = readRemoteSettings(parts_.files, settingsPath);
    if (const std::optional<RemoteSettings> started =
            remoteStartSettings(parts_.files, settingsPath, settings_, asked)) {
        settings_ = *started;
        // on is forced to true so that a run asked for on the command line counts as on, even when
        // the file says off.
        settings_.on = true;
        listen();
    }
}

void RemoteControl::apply(RemoteSettings chosen)
{
    if (chosen.token.isEmpty())
        chosen.token = settings_.token.isEmpty() ? newRemoteToken() : settings_.token;
    // Nothing changed: what is in force stays, and a place asked on the command line for this
    // run is not made the file's.
    if (chosen == settings_)
        return;
    // A failed write is reported, but the choice still takes effect for this run.
    if (!writeRemoteSettings(parts_.files, settingsPath_, chosen))
        parts_.messages.show(kSettingsWriteErrorMessage + u'\n' + settingsPath_, kRemoteMessageTitle);
    settings_ = chosen;
    // Stopping first and clearing port_ keeps listening() false until a new start succeeds.
    parts_.listener.stop();
    port_.reset();
    if (settings_.on)
        listen();
}

void RemoteControl::listen()
{
    const RemoteListen& place = settings_.listen;
    parts_.access = {parts_.ownHosts(place.address), place.port, isLoopback(place.address), settings_.token};
    port_ = parts_.listener.start(place);
    if (port_) {
        // The port actually taken replaces the one asked for, so the API's origin check compares
        // against it.
        parts_.access.port = *port_;
        return;
    }
    parts_.messages.show(remoteListenFailedMessage(place), kRemoteMessageTitle);
}

QString RemoteControl::pageUrl(const QString& path, const QString& host) const
{
    return remotePageUrl(settings_, port_.value_or(settings_.listen.port), path, host);
}

QString remotePageUrl(const RemoteSettings& settings, quint16 port, const QString& path, const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(path);
    // Loopback listening asks for no token, so the link carries one only when the server listens
    // beyond this machine.
    if (!isLoopback(settings.listen.address))
        url.setQuery(QStringLiteral("token=") + settings.token);
    return url.toString();
}

} // namespace qc
