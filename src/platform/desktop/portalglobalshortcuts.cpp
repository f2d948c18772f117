/*
 * Drives the GlobalShortcuts portal over D-Bus as a small state machine: bind() records the wanted
 * shortcuts and, through ask(), first creates a session and then binds them, while waiting_ allows
 * only one request at a time. Each answer arrives as a Response signal on a request path the
 * object computes in advance, and answered() handles it. When a session was created, answered()
 * goes on to bind. When shortcuts were bound, it records which ones the desktop kept and their
 * keys, then binds again if the wanted list changed meanwhile. Activated signals reach the handler
 * only while passing_ is set and only for this session.
 */
#include "platform/desktop/portalglobalshortcuts.h"

#include "platform/desktop/desktopkeys.h"
#include "platform/desktop/portalshortcut.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>

namespace qc {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, QString desktopId)
    : bus_(std::move(bus)), desktopId_(std::move(desktopId))
{
    // Both types must be registered before a list of PortalShortcut can be sent or read back with
    // qdbus_cast.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Listened to for the object's whole life; activated() filters by session and by passing_.
    bus_.connect(kPortal, kPortalPath, kShortcuts, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusMessage)));
    // A program not installed as a Flatpak says who it is first, where the portal asks for it;
    // an older portal without the registry knows it by other means.
    bus_.asyncCall(QDBusMessage::createMethodCall(kPortal, kPortalPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
                                                  QStringLiteral("Register"))
                   << desktopId_ << QVariantMap());
}

PortalGlobalShortcuts::~PortalGlobalShortcuts()
{
    // The session is closed only if one was made; the call is not waited for.
    if (!session_.isEmpty())
        bus_.asyncCall(QDBusMessage::createMethodCall(kPortal, session_, QStringLiteral("org.freedesktop.portal.Session"),
                                                      QStringLiteral("Close")));
}

bool PortalGlobalShortcuts::available(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    // Blocks for at most two seconds, so a missing or hung portal delays start-up by no more than
    // that.
    const QDBusReply<QDBusVariant> version = bus.call(
        QDBusMessage::createMethodCall(kPortal, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("Get"))
            << kShortcuts << QStringLiteral("version"),
        QDBus::Block, 2000);
    return version.isValid() && version.value().variant().toUInt() >= 1;
}

void PortalGlobalShortcuts::bind(const QList<ShortcutRequest>& shortcuts)
{
    wanted_ = shortcuts;
    // Activations pass again at once, even while a session or binding request is still pending.
    passing_ = true;
    if (session_.isEmpty()) {
        // A session request already pending keeps the new list in wanted_; once the session
        // arrives, answered() binds the latest list.
        if (waiting_ == Step::Nothing) {
            setAll(ShortcutOutcome::Waiting);
            ask(Step::Session, QStringLiteral("CreateSession"),
                {QVariantMap{{QStringLiteral("session_handle_token"), QStringLiteral("quillcast%1").arg(nextToken_)}}});
        }
        return;
    }
    // During a pending binding nothing is sent; answered() compares wanted_ with bound_ afterwards
    // and binds again if they differ.
    if (wanted_ != bound_ && waiting_ == Step::Nothing)
        bindNow();
}

void PortalGlobalShortcuts::release()
{
    passing_ = false;
}

ShortcutOutcome PortalGlobalShortcuts::outcome(const QString& id) const
{
    return outcomes_.value(id, ShortcutOutcome::Waiting);
}

QString PortalGlobalShortcuts::trigger(const QString& id) const
{
    return triggers_.value(id);
}

void PortalGlobalShortcuts::ask(Step step, const QString& method, QVariantList arguments)
{
    // Each request gets a fresh token ("quillcast1", "quillcast2", ...), so the path of an earlier
    // request never matches a later one.
    const QString token = QStringLiteral("quillcast%1").arg(++nextToken_);
    // The answer may come before the call returns: listen where the portal will put the request.
    QString sender = bus_.baseService().mid(1);
    sender.replace(u'.', u'_');
    requestPath_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    bus_.connect(kPortal, requestPath_, kRequest, QStringLiteral("Response"), this, SLOT(answered(QDBusMessage)));
    // The last argument must be the options map; the handle token is added to it, so the arguments
    // must not be empty.
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcuts, method);
    call.setArguments(arguments);
    // Set before the call, so that bind() does not start another request while this one is
    // pending.
    waiting_ = step;
    bus_.asyncCall(call);
}

void PortalGlobalShortcuts::bindNow()
{
    QList<PortalShortcut> shortcuts;
    for (const ShortcutRequest& shortcut : wanted_) {
        QVariantMap properties{{QStringLiteral("description"), shortcut.description}};
        if (const QString trigger = portalTriggerOf(shortcut.keys); !trigger.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), trigger);
        shortcuts << PortalShortcut{shortcut.id, properties};
    }
    bound_ = wanted_;
    setAll(ShortcutOutcome::Waiting);
    ask(Step::Binding, QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(), QVariantMap()});
}

void PortalGlobalShortcuts::answered(const QDBusMessage& response)
{
    // Responses to any other request path, or ones without a result map, are left alone.
    if (response.path() != requestPath_ || response.arguments().size() < 2)
        return;
    bus_.disconnect(kPortal, requestPath_, kRequest, QStringLiteral("Response"), this, SLOT(answered(QDBusMessage)));
    const Step step = std::exchange(waiting_, Step::Nothing);
    // The portal answers 0 for success; any other code (cancelled or failed) marks every wanted
    // shortcut as refused. After a refused binding, bound_ already equals that list, so bind()
    // with the same list does not ask again.
    const bool granted = response.arguments().at(0).toUInt() == 0;
    const QVariantMap results = qdbus_cast<QVariantMap>(response.arguments().at(1));
    if (!granted) {
        setAll(ShortcutOutcome::Refused);
        tellChanged();
        return;
    }
    if (step == Step::Session) {
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        // The session handle is taken whether it came as an object path or as a plain string.
        session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        bindNow();
        return;
    }
    // What the desktop bound: the shortcuts it lists, with the keys it gave them.
    setAll(ShortcutOutcome::Refused);
    triggers_.clear();
    const QList<PortalShortcut> shortcuts = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcut& shortcut : shortcuts) {
        outcomes_.insert(shortcut.id, ShortcutOutcome::Bound);
        triggers_.insert(shortcut.id, shortcut.properties.value(QStringLiteral("trigger_description")).toString());
    }
    tellChanged();
    if (wanted_ != bound_)
        bindNow();  // changed while the desktop was asked
}

void PortalGlobalShortcuts::activated(const QDBusMessage& signal)
{
    const QVariantList arguments = signal.arguments();
    // Activations are dropped after release(), before any session exists, or when the signal is
    // malformed.
    if (!passing_ || arguments.size() < 2 || session_.isEmpty())
        return;
    if (qdbus_cast<QDBusObjectPath>(arguments.at(0)).path() != session_)
        return;
    // The second argument is the shortcut id given in BindShortcuts.
    if (handlers_.activated)
        handlers_.activated(arguments.at(1).toString());
}

void PortalGlobalShortcuts::setAll(ShortcutOutcome outcome)
{
    // Keys that are no longer wanted are dropped, so outcome() reports Waiting for them.
    outcomes_.clear();
    for (const ShortcutRequest& shortcut : wanted_)
        outcomes_.insert(shortcut.id, outcome);
}

void PortalGlobalShortcuts::tellChanged()
{
    if (handlers_.changed)
        handlers_.changed();
}

} // namespace qc
