/*
 * Wraps a QSystemTrayIcon and its menu behind the Tray interface. The icon and the menu are each
 * made on first use and kept, so repeated calls reuse them. Clicks go to the message handler as
 * left- or right-button codes. Menu choices go to the menu handler. Handlers set later take effect
 * at once, because the lambdas call them through the members when they fire.
 */
#include "platform/desktop/qttray.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace qc {

QtTray::QtTray(QIcon icon) : icon_(std::move(icon)) {}

QtTray::~QtTray() = default;

bool QtTray::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::add(const QString& tip)
{
    // Made only on the first add(), so the activated connection is made once; later calls only
    // update the tip and show the icon.
    if (!trayIcon_) {
        trayIcon_ = std::make_unique<QSystemTrayIcon>(icon_);
        connect(trayIcon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (!messages_)
                return;
            // Only a single click and the context request are passed on; double and middle clicks
            // send nothing.
            if (reason == QSystemTrayIcon::Trigger)
                messages_(kTrayLeftButtonDown);
            else if (reason == QSystemTrayIcon::Context)
                messages_(kTrayRightButtonDown);
        });
    }
    trayIcon_->setToolTip(tip);
    trayIcon_->show();
}

// A tray that restarted has forgotten the icon: showing it again registers it anew.
void QtTray::modify(const QString& tip)
{
    if (!trayIcon_)
        return;
    // Hiding and then showing is what makes the icon register again.
    trayIcon_->hide();
    trayIcon_->setIcon(icon_);
    trayIcon_->setToolTip(tip);
    trayIcon_->show();
}

void QtTray::remove()
{
    // The icon is only hidden, so a later add() shows the same object again.
    if (trayIcon_)
        trayIcon_->hide();
}

void QtTray::setMessageHandler(std::function<void(int message)> handler)
{
    messages_ = std::move(handler);
}

void QtTray::showMenu()
{
    // Built once and kept; the object names stay fixed for anything that looks the entries up by
    // name.
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        menu_->setObjectName(QStringLiteral("mnuMenu0"));
        QAction* show = menu_->addAction(QStringLiteral("表示"));
        show->setObjectName(QStringLiteral("mnuShow"));
        connect(show, &QAction::triggered, this, [this] {
            if (menuChoices_)
                menuChoices_(TrayMenuEntry::Show);
        });
        QAction* quit = menu_->addAction(QStringLiteral("終了"));
        quit->setObjectName(QStringLiteral("mnuSoftOff"));
        connect(quit, &QAction::triggered, this, [this] {
            if (menuChoices_)
                menuChoices_(TrayMenuEntry::Quit);
        });
    }
    menu_->popup(QCursor::pos());
    // Activating the popup lets it take focus, so a click elsewhere can close it.
    menu_->activateWindow();
}

void QtTray::setMenuHandler(std::function<void(TrayMenuEntry entry)> handler)
{
    menuChoices_ = std::move(handler);
}

} // namespace qc
