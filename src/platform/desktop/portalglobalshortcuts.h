#pragma once

#include "platform/globalshortcuts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>

namespace qc {

// Global shortcuts through the desktop's GlobalShortcuts portal (xdg-desktop-portal), as a
// Wayland session offers them: the program registers its desktop id where the portal asks
// for it, makes one session and binds its shortcuts to it with their descriptions and the
// keys it would like; the desktop (and its user) decides the keys. The session stays for the
// program's life, so the desktop asks the user at most once; between presentations its
// shortcuts are only not passed on.
class PortalGlobalShortcuts : public QObject, public GlobalShortcuts {
    Q_OBJECT

public:
    PortalGlobalShortcuts(QDBusConnection bus, QString desktopId);
    ~PortalGlobalShortcuts() override;

    // Whether the session bus has a portal with global shortcuts.
    static bool available(const QDBusConnection& bus);

    ShortcutWay way() const override { return ShortcutWay::Portal; }
    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void bind(const QList<ShortcutRequest>& shortcuts) override;
    void release() override;
    ShortcutOutcome outcome(const QString& id) const override;
    QString trigger(const QString& id) const override;

private Q_SLOTS:
    void answered(const QDBusMessage& response);
    void activated(const QDBusMessage& signal);

private:
    enum class Step { Nothing, Session, Binding };

    // Calls the portal's method with a request of its own, whose answer comes to answered().
    void ask(Step step, const QString& method, QVariantList arguments);
    void bindNow();
    void setAll(ShortcutOutcome outcome);
    void tellChanged();

    QDBusConnection bus_;
    QString desktopId_;
    Handlers handlers_;
    QString session_;
    Step waiting_ = Step::Nothing;
    QString requestPath_;
    int nextToken_ = 0;
    QList<ShortcutRequest> wanted_;
    QList<ShortcutRequest> bound_;  // what the session holds
    bool passing_ = false;          // activations go to the program
    QHash<QString, ShortcutOutcome> outcomes_;
    QHash<QString, QString> triggers_;
};

} // namespace qc
