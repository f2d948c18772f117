/*
 * Runs the program's start and end against the parts it is given. initialize first claims the
 * single instance for the program folder and ends the program with a message if that fails. Only
 * then does it record the folder and settings path, read the settings, open a script and start the
 * tray, before opening the main window. shutdown stops the tray, writes the settings to the path
 * initialize recorded, and ends the program.
 */
#include "shell/lifecycle.h"

#include "platform/fileexistence.h"
#include "platform/messagebox.h"
#include "platform/singleinstance.h"
#include "script/script.h"
#include "settings/settingsfile.h"
#include "shell/commandline.h"
#include "shell/programfolder.h"
#include "shell/programvalues.h"
#include "tray/tasktray.h"
#include "windows/windowmanager.h"

#include <QDir>

namespace qc {

Lifecycle::Lifecycle(Parts parts, Services services) : parts_(parts), services_(std::move(services)) {}

void Lifecycle::openScript(const QString& path)
{
    parts_.script.setLocation(ScriptLocation::ofPath(path));
    parts_.script.load();
}

void Lifecycle::initialize(const QString& programFolder, const QString& commandLineText,
                           const QString& workingFolder, bool splashMinimised)
{
    ProgramValues& values = parts_.values;
    // The folder ends in a separator, so the settings and default script paths are built by plain
    // concatenation.
    const QString folder = withTrailingSeparator(programFolder);
    if (!services_.singleInstance.acquire(folder)) {
        services_.messages.show(kAlreadyRunningMessage, kProgramName);
        services_.endProgram();
        return;
    }
    values.programFolder = folder;
    values.settingsFilePath = folder + kSettingsFileName;

    QString startupScript = startupScriptArgument(commandLineText);

    parts_.windows.loadMusicEngine();
    parts_.settingsFile.read(parts_.settings, {values.settingsFilePath, values.programFolder},
                             parts_.firstRunWindows);

    // A relative path names a file of the folder the program was started in.
    if (!startupScript.isEmpty())
        startupScript = QDir(workingFolder).absoluteFilePath(startupScript);
    // A named script that does not exist is dropped, and the default-script setting then applies
    // instead.
    if (!startupScript.isEmpty() && !services_.existence.fileExists(startupScript))
        startupScript.clear();
    if (!startupScript.isEmpty()) {
        openScript(startupScript);
    } else if (parts_.settings.integer(SettingKey::ShowTxtQcTxt) > 0) {
        const QString defaultScript = values.programFolder + kDefaultScriptFileName;
        if (services_.existence.fileExists(defaultScript))
            openScript(defaultScript);
        else
            parts_.script.setLocation({});
    }

    if (parts_.settings.integer(SettingKey::TaskUse) > 0)
        parts_.taskTray.start();
    // Stored before the main window opens, so its place, kept in Win00State, starts minimised.
    if (splashMinimised)
        parts_.settings.setText(SettingKey::Win00State, QStringLiteral("1"));
    parts_.windows.openMainWindow();
}

void Lifecycle::shutdown()
{
    if (parts_.settings.integer(SettingKey::TaskUse) > 0)
        parts_.taskTray.stop();
    parts_.settingsFile.write(parts_.settings, parts_.values.settingsFilePath);
    parts_.windows.unloadMusicEngine();
    services_.endProgram();
}

} // namespace qc
