/*
 * Turns each window operation into a call on the registry by window name, and keeps the recorded
 * show states of the sub displays and music panel in the shared records. Script-window operations
 * check the record before touching the registry, so loading what is recorded as loaded or hiding
 * what is not recorded as shown does nothing. Suspend and resume act on the windows but leave the
 * records alone. Opening or restoring the main window, controller or settings dialog sets the
 * front window, and the about dialog clears it.
 */
#include "windows/windowmanager.h"

#include "windows/placedwindowview.h"
#include "settings/settings.h"
#include "windows/windownames.h"
#include "windows/windowregistry.h"

namespace qc {

// Only references are held: the registry, records, settings and screen must outlive the manager.
WindowManager::WindowManager(WindowRegistry& registry, ShowStateRecords& records,
                             const Settings& settings, const Screen& screen)
    : registry_(registry), records_(records), settings_(settings), screen_(screen)
{
}

void WindowManager::load(const QString& name)
{
    // The registry finds or makes the window; the window it returns is not needed here.
    registry_.ensureLoaded(name);
}

void WindowManager::show(const QString& name)
{
    // Showing loads the window first when needed, while hide below uses find and leaves an
    // unloaded window unloaded.
    if (Window* window = registry_.ensureLoaded(name))
        window->show();
}

void WindowManager::hide(const QString& name)
{
    if (Window* window = registry_.find(name))
        window->hide();
}

void WindowManager::restoreAndShow(const QString& name)
{
    if (Window* window = registry_.ensureLoaded(name)) {
        // The window is brought back to its normal state before it is shown and raised.
        window->restore();
        window->show();
    }
}

void WindowManager::unload(const QString& name)
{
    registry_.unloadByName(name);
}

void WindowManager::loadSubDisplay(int id)
{
    // Only a sub display recorded as not loaded is loaded, and the record changes first, so the
    // handler hears of it before the window is made.
    if (records_.subShowState[std::size_t(id)] == ShowState::NotLoaded) {
        recordSubDisplay(id, ShowState::LoadedHidden);
        load(windowname::subDisplay(id));
    }
}

void WindowManager::showSubDisplay(int id)
{
    // Unlike show(), this never loads: a sub display recorded as not loaded stays unshown.
    if (records_.subShowState[std::size_t(id)] != ShowState::NotLoaded) {
        recordSubDisplay(id, ShowState::Shown);
        show(windowname::subDisplay(id));
    }
}

void WindowManager::hideSubDisplay(int id)
{
    // Only a shown sub display is hidden; LoadedHidden and NotLoaded are left as they are.
    if (records_.subShowState[std::size_t(id)] == ShowState::Shown) {
        recordSubDisplay(id, ShowState::LoadedHidden);
        hide(windowname::subDisplay(id));
    }
}

void WindowManager::unloadSubDisplay(int id)
{
    // The window is unloaded whatever is recorded; the handler then runs only if the record was
    // not already NotLoaded.
    unload(windowname::subDisplay(id));
    recordSubDisplay(id, ShowState::NotLoaded);
}

void WindowManager::subDisplayClosed(int id)
{
    // The window is already gone, so only the record changes, which still tells the handler.
    recordSubDisplay(id, ShowState::NotLoaded);
}

void WindowManager::recordSubDisplay(int id, ShowState state)
{
    ShowState& recorded = records_.subShowState[std::size_t(id)];
    // Unchanged states are not reported: LoadedHidden to Shown calls the handler, Shown to Shown
    // does not.
    if (recorded == state)
        return;
    recorded = state;
    // With no handler set, changes are recorded but not reported.
    if (subDisplayRecorded_)
        subDisplayRecorded_();
}

void WindowManager::musicPanelClosed()
{
    // Unlike the sub displays, a change to the panel's record calls no handler.
    records_.panelShowState = ShowState::NotLoaded;
}

void WindowManager::loadMusicPanel()
{
    if (records_.panelShowState == ShowState::NotLoaded) {
        records_.panelShowState = ShowState::LoadedHidden;
        load(windowname::kMusicPanel);
    }
}

void WindowManager::showMusicPanel()
{
    if (records_.panelShowState != ShowState::NotLoaded) {
        records_.panelShowState = ShowState::Shown;
        show(windowname::kMusicPanel);
    }
}

void WindowManager::hideMusicPanel()
{
    if (records_.panelShowState == ShowState::Shown) {
        records_.panelShowState = ShowState::LoadedHidden;
        hide(windowname::kMusicPanel);
    }
}

void WindowManager::unloadMusicPanel()
{
    unload(windowname::kMusicPanel);
    records_.panelShowState = ShowState::NotLoaded;
}

void WindowManager::hideScriptWindows()
{
    hideMusicPanel();
    // After the panel, from sub display 4 down to sub display 0.
    for (int id = kSubDisplayCount - 1; id >= 0; --id)
        hideSubDisplay(id);
}

void WindowManager::unloadScriptWindows()
{
    unloadMusicPanel();
    for (int id = kSubDisplayCount - 1; id >= 0; --id)
        unloadSubDisplay(id);
}

void WindowManager::suspendSubDisplays()
{
    for (int id = 0; id < kSubDisplayCount; ++id) {
        // The records are read and never written, so resume shows again exactly what suspend hid,
        // unless the records changed in between.
        if (records_.subShowState[std::size_t(id)] == ShowState::Shown)
            hide(windowname::subDisplay(id));
    }
}

void WindowManager::resumeSubDisplays()
{
    for (int id = 0; id < kSubDisplayCount; ++id) {
        if (records_.subShowState[std::size_t(id)] == ShowState::Shown)
            show(windowname::subDisplay(id));
    }
}

void WindowManager::suspendMusicPanel()
{
    if (records_.panelShowState == ShowState::Shown)
        hide(windowname::kMusicPanel);
}

void WindowManager::resumeMusicPanel()
{
    if (records_.panelShowState == ShowState::Shown)
        show(windowname::kMusicPanel);
}

void WindowManager::openMainWindow()
{
    front_ = FrontWindow::Main;
    show(windowname::kMain);
}

void WindowManager::restoreMainWindow()
{
    front_ = FrontWindow::Main;
    restoreAndShow(windowname::kMain);
}

void WindowManager::closeMainWindow()
{
    // Only closing the main window clears the front window; closing the controller or a dialog
    // leaves it as it was.
    front_ = FrontWindow::None;
    unload(windowname::kMain);
}

ControllerKind WindowManager::controllerInUse() const
{
    return qc::controllerInUse(settings_);
}

void WindowManager::openController(ControllerKind kind)
{
    front_ = FrontWindow::Controller;
    show(controllerName(kind));
}

void WindowManager::restoreController()
{
    // The controller the settings name at the moment of the call.
    restoreController(controllerInUse());
}

void WindowManager::restoreController(ControllerKind kind)
{
    front_ = FrontWindow::Controller;
    restoreAndShow(controllerName(kind));
}

void WindowManager::openSettingsDialog()
{
    front_ = FrontWindow::SettingsDialog;
    show(windowname::kSettingsDialog);
}

void WindowManager::restoreSettingsDialog()
{
    front_ = FrontWindow::SettingsDialog;
    restoreAndShow(windowname::kSettingsDialog);
}

void WindowManager::openAboutDialog()
{
    // The about dialog is never the one the tray brings back, so the front window is cleared.
    front_ = FrontWindow::None;
    show(windowname::kAboutDialog);
}

void WindowManager::closeController(ControllerKind kind)
{
    unload(controllerName(kind));
}

void WindowManager::openDisplayWindow()
{
    show(windowname::kDisplay);
}

void WindowManager::restoreDisplayWindow()
{
    restoreAndShow(windowname::kDisplay);
}

void WindowManager::hideDisplayWindow()
{
    hide(windowname::kDisplay);
}

void WindowManager::closeDisplayWindow()
{
    unload(windowname::kDisplay);
}

void WindowManager::closeSettingsDialog()
{
    unload(windowname::kSettingsDialog);
}

void WindowManager::closeAboutDialog()
{
    unload(windowname::kAboutDialog);
}

void WindowManager::loadTrayWindow()
{
    load(windowname::kTrayWindow);
}

void WindowManager::unloadTrayWindow()
{
    unload(windowname::kTrayWindow);
}

void WindowManager::loadMusicEngine()
{
    load(windowname::kMusicEngine);
}

void WindowManager::unloadMusicEngine()
{
    unload(windowname::kMusicEngine);
}

void WindowManager::loadOperatorWindows()
{
    // The simple controller, about dialog, script windows, tray window and music engine are not
    // loaded here.
    for (const QString& name : {windowname::kMain, windowname::kController, windowname::kDisplay,
                                windowname::kSettingsDialog})
        load(name);
}

void WindowManager::unloadOperatorWindows()
{
    for (const QString& name : {windowname::kMain, windowname::kController, windowname::kDisplay,
                                windowname::kSettingsDialog})
        unload(name);
}

bool WindowManager::isControllerLoaded() const
{
    // Either controller counts as loaded.
    return registry_.isLoaded(windowname::kController) || registry_.isLoaded(windowname::kSimpleController);
}

bool WindowManager::isLoaded(const QString& name) const
{
    return registry_.isLoaded(name);
}

void WindowManager::moveOnScreen(const QString& name)
{
    // A window not loaded is neither loaded nor moved.
    Window* window = registry_.find(name);
    if (!window)
        return;
    // Only the place from keptOnScreen is used: the window is moved, never resized.
    const WindowRect place = keptOnScreen(window->rect(), screen_);
    window->moveTo(place.left, place.top);
}

void WindowManager::keepOnScreen(const QString& name)
{
    for (int id = 0; id < kSubDisplayCount; ++id) {
        // A name matches at most one sub display; if that one is recorded as not loaded, nothing
        // is moved even while the registry still holds it.
        if (name == windowname::subDisplay(id) && records_.subShowState[std::size_t(id)] == ShowState::NotLoaded)
            return;
    }
    if (name == windowname::kMusicPanel && records_.panelShowState == ShowState::NotLoaded)
        return;
    moveOnScreen(name);
}

void WindowManager::bringAllIntoView(const QString& controllerName)
{
    // The music panel, then the sub displays from last to first, then the display window, and the
    // named controller last.
    keepOnScreen(windowname::kMusicPanel);
    for (int id = kSubDisplayCount - 1; id >= 0; --id)
        keepOnScreen(windowname::subDisplay(id));
    keepOnScreen(windowname::kDisplay);
    keepOnScreen(controllerName);
}

std::optional<WindowRect> WindowManager::controllerRect() const
{
    // The controller named by the current settings; with that one not loaded there is no
    // rectangle.
    if (const Window* window = registry_.find(controllerName(controllerInUse())))
        return window->rect();
    return std::nullopt;
}

ShowState WindowManager::subShowState(int id) const
{
    return records_.subShowState[std::size_t(id)];
}

ShowState WindowManager::panelShowState() const
{
    return records_.panelShowState;
}

} // namespace qc
