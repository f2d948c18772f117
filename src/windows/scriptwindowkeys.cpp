/*
 * Handles a key typed in a script window: '/' or 'c' bring back the display window and controller,
 * one other key sets quitting and then closes the script, display, controller and main windows,
 * and the rest return false.
 */
#include "windows/scriptwindowkeys.h"

#include "windows/windowflags.h"
#include "windows/windowmanager.h"

namespace qc {

bool handleScriptWindowKey(QChar key, WindowManager& windows, WindowFlags& flags)
{
    if (key == u'/' || key == u'c') {
        windows.restoreDisplayWindow();
        windows.restoreController();
        return true;
    }
    if (key != QChar(27))
        return false;
    flags.quitting = true;
    windows.unloadScriptWindows();
    windows.closeDisplayWindow();
    windows.closeController(ControllerKind::Full);
    windows.closeMainWindow();
    return true;
}

} // namespace qc
