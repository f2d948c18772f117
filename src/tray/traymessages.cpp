/*
 * Turns tray icon clicks and menu choices into window manager calls. The shared WindowFlags gate
 * them and record whether a window is hidden to the tray. Each restore first tells the task timers
 * to act at their next tick.
 */
#include "tray/traymessages.h"

#include "tray/tasktimers.h"
#include "windows/windowflags.h"
#include "windows/windowmanager.h"

namespace qc {

TrayMessages::TrayMessages(Tray& tray, WindowManager& windows, WindowFlags& flags, TaskTimers& timers)
    : tray_(tray), windows_(windows), flags_(flags), timers_(timers)
{
}

void TrayMessages::onMessage(int message)
{
    // While trayLocked is set, every click is dropped.
    if (flags_.trayLocked)
        return;
    // A left click always restores; a right click opens the menu only while a window is hidden to
    // the tray.
    if (message == kTrayLeftButtonDown)
        restoreFromTray();
    else if (message == kTrayRightButtonDown && flags_.hiddenToTray)
        tray_.showMenu();
}

void TrayMessages::onMenu(TrayMenuEntry entry)
{
    // Any entry other than Show quits.
    if (entry == TrayMenuEntry::Show)
        restoreFromTray();
    else
        quitFromTray();
}

FrontWindow TrayMessages::restoreFrontWindow()
{
    const FrontWindow front = windows_.frontWindow();
    switch (front) {
    case FrontWindow::Main:
        windows_.restoreMainWindow();
        break;
    case FrontWindow::Controller:
        windows_.restoreController();
        break;
    case FrontWindow::SettingsDialog:
        windows_.restoreSettingsDialog();
        break;
    case FrontWindow::None:
        break;
    }
    return front;
}

void TrayMessages::restoreFromTray()
{
    timers_.shortenWait();
    // hiddenToTray stays set when no front window came back.
    if (restoreFrontWindow() != FrontWindow::None)
        flags_.hiddenToTray = false;
}

// The window hidden in the tray still counts as hidden while the windows record their
// states, so it is remembered minimised and the next start opens the main window so.
void TrayMessages::quitFromTray()
{
    flags_.quitting = true;
    const FrontWindow front = restoreFrontWindow();
    // With no front window nothing is closed, but quitting stays set.
    if (front == FrontWindow::None)
        return;
    if (front == FrontWindow::Controller)
        windows_.closeController(windows_.controllerInUse());
    if (front == FrontWindow::SettingsDialog)
        windows_.closeSettingsDialog();
    // The main window closes last, after the controller or settings dialog.
    windows_.closeMainWindow();
}

} // namespace qc
