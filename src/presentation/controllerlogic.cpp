/*
 * Handles one controller window, full or simple, by turning its events into calls on the stepping
 * engine, the window manager and the shared window flags. Loading opens the remembered place and
 * starts a run with this object as the engine's controller, through which the engine shows the
 * pointer, the total, the jump text and the clip switch. Every window event does nothing while the
 * first-run flag is set. Query-unload may set the quitting flag, and unload then reads it to
 * choose between closing and restoring the main window.
 */
#include "presentation/controllerlogic.h"

#include "presentation/steppingengine.h"
#include "settings/settings.h"
#include "windows/operatorwindowrules.h"
#include "windows/windowflags.h"
#include "windows/windowmanager.h"
#include "windows/windownames.h"

namespace qc {

namespace {

using K = SettingKey;


} // namespace

// Both kinds share one remembered place, kept under the Win01 state, left and top settings.
ControllerLogic::ControllerLogic(ControllerView& view, ControllerKind kind, Parts parts, const Screen& screen)
    : view_(view), kind_(kind), parts_(parts), screen_(screen),
      place_({K::Win01State, K::Win01Left, K::Win01Top}, screen)
{
}

const QString& ControllerLogic::name() const
{
    return controllerName(kind_);
}

void ControllerLogic::closeThisController()
{
    parts_.windows.closeController(kind_);
}

// Only the full controller shows the clip box; a switch of 1 or more checks it, 0 or less clears
// it.
void ControllerLogic::showClipSwitch(int clipSwitch)
{
    if (kind_ == ControllerKind::Full)
        view_.setClipChecked(clipSwitch > 0);
}

void ControllerLogic::onLoad()
{
    if (parts_.flags.firstRun)
        return;
    place_.open(view_, parts_.settings);
    parts_.engine.startRun(*this);
}

void ControllerLogic::onResize()
{
    if (parts_.flags.firstRun)
        return;
    WindowManager& windows = parts_.windows;
    // A maximised controller is put back to normal, so it then takes the restore branch below.
    if (view_.windowState() == WindowState::Maximized)
        view_.setWindowState(WindowState::Normal);
    if (view_.windowState() == WindowState::Normal) {
        windows.resumeMusicPanel();
        windows.resumeSubDisplays();
        windows.restoreDisplayWindow();
        view_.showWindow();
        view_.keepFixedSize();
        return;
    }
    // Minimised: every presentation window goes off the screen with the controller.
    windows.suspendMusicPanel();
    windows.suspendSubDisplays();
    windows.hideDisplayWindow();
    hideInTrayWhenMinimised(view_, parts_.settings, parts_.flags);
}

void ControllerLogic::onQueryUnload()
{
    if (parts_.flags.firstRun)
        return;
    // Closing a minimised controller (from the task bar) quits the program.
    if (view_.windowState() == WindowState::Minimized)
        parts_.flags.quitting = true;
    // Runs after the quitting flag is set, so the place record sees whether this close ends the
    // program.
    place_.recordOnClose(view_, parts_.settings, parts_.flags);
}

void ControllerLogic::onUnload()
{
    if (parts_.flags.firstRun)
        return;
    parts_.engine.endRun();
    WindowManager& windows = parts_.windows;
    windows.unloadScriptWindows();
    windows.closeDisplayWindow();
    if (parts_.flags.quitting)
        windows.closeMainWindow();
    else
        windows.restoreMainWindow();
}

void ControllerLogic::press(ControllerButton button)
{
    // Focuses the button first, so a key press looks like a click, then takes the same path as
    // onButton.
    view_.focusButton(button);
    onButton(button);
}

bool ControllerLogic::onKeyPress(QChar key)
{
    // Keys are lowered first, so upper and lower case letters act alike; a true return means the
    // key was handled, false leaves it to the window.
    switch (key.toLower().unicode()) {
    case 27:
        parts_.flags.quitting = true;
        closeThisController();
        parts_.windows.closeMainWindow();
        return true;
    case u'c': press(ControllerButton::Next); return true;
    case u'x': press(ControllerButton::Back); return true;
    case u'z': press(ControllerButton::Top); return true;
    case u'v':
        // For the simple kind this key is left unhandled, so Bottom is reachable only from the
        // full controller's keys.
        if (kind_ != ControllerKind::Full)
            return false;
        press(ControllerButton::Bottom);
        return true;
    case u'b': press(ControllerButton::Cancel); return true;
    default: return false;
    }
}

void ControllerLogic::onButton(ControllerButton button)
{
    StepOperator& steps = parts_.engine;
    switch (button) {
    case ControllerButton::Top: steps.perform(StepAction::Top); break;
    case ControllerButton::Back: steps.perform(StepAction::Back); break;
    case ControllerButton::BackClipOff: steps.perform(StepAction::BackWithoutClipboard); break;
    case ControllerButton::Next: steps.perform(StepAction::Next); break;
    case ControllerButton::NextClipOff: steps.perform(StepAction::NextWithoutClipboard); break;
    case ControllerButton::Bottom: steps.perform(StepAction::Bottom); break;
    case ControllerButton::Cancel: closeThisController(); break;
    case ControllerButton::Off:
        parts_.flags.quitting = true;
        closeThisController();
        parts_.windows.closeMainWindow();
        break;
    }
}

void ControllerLogic::onClipToggled(bool checked)
{
    // The engine keeps the switch as 1 or 0.
    parts_.engine.setClipSwitch(checked ? 1 : 0);
}

void ControllerLogic::onLabelClick(bool bringAllIntoView)
{
    if (bringAllIntoView)
        parts_.windows.bringAllIntoView(name());
    else
        keepOnScreen(view_, screen_);
}

void ControllerLogic::onBackgroundClick()
{
    keepOnScreen(view_, screen_);
}

} // namespace qc
