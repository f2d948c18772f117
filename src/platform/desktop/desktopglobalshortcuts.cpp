#include "platform/desktop/desktopglobalshortcuts.h"

#include "platform/desktop/portalglobalshortcuts.h"
#include "platform/desktop/x11globalshortcuts.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace qc {

namespace {

// Neither way: the desktop's own shortcut settings can run "quillcast --next" instead.
class NoGlobalShortcuts : public GlobalShortcuts {
public:
    ShortcutWay way() const override { return ShortcutWay::None; }
    void setHandlers(Handlers /*handlers*/) override {}
    void bind(const QList<ShortcutRequest>& /*shortcuts*/) override {}
    void release() override {}
    ShortcutOutcome outcome(const QString& /*id*/) const override { return ShortcutOutcome::Unusable; }
    QString trigger(const QString& /*id*/) const override { return {}; }
};

bool waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

} // namespace

std::unique_ptr<GlobalShortcuts> desktopGlobalShortcuts(const QString& desktopId)
{
    // The session bus only where the portal is the way: an X11 session needs none.
    if (waylandSession()) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (PortalGlobalShortcuts::available(bus))
            return std::make_unique<PortalGlobalShortcuts>(bus, desktopId);
    }
    if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        xcb_connection_t* connection = x11->connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen)
            return std::make_unique<X11GlobalShortcuts>(connection, screen->root);
    }
    return std::make_unique<NoGlobalShortcuts>();
}

} // namespace qc
