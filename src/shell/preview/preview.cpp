/*
 * Runs a script through the stepping engine on a desktop that shows nothing, and writes one JSON
 * object per line to `out`. Options are parsed first. Settings are then read with the `--set`
 * overrides, and the script is loaded and checked. Every action is checked against the controller
 * in use before any step is taken. After `startRun`, a header line gives the script's line count,
 * title, header and footer. Then each action, or repeated Next presses up to the end, is performed
 * and reported by `PreviewReport` as the engine announces each step.
 */
#include "shell/preview/preview.h"

#include "platform/desktop/desktopfileexistence.h"
#include "platform/desktop/desktoptextfiles.h"
#include "platform/linebreaks.h"
#include "platform/steppedtimers.h"
#include "script/numbers.h"
#include "script/script.h"
#include "settings/settingsfile.h"
#include "shell/presentationcore.h"
#include "shell/preview/previewoptions.h"
#include "shell/preview/quietdesktop.h"
#include "shell/programfolder.h"
#include "windows/controllerkind.h"
#include "windows/designsizes.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTextStream>

namespace qc::preview {

namespace {

// Every failure returns this exit code; a finished preview returns 0.
constexpr int kUsageError = 2;

// A JSON value as Qt's JSON writer writes it (inside an array, which is then taken off).
QString jsonText(const QJsonValue& value)
{
    // QJsonDocument only wraps arrays or objects, so the value goes in a one-element array. The
    // compact text `["x"]` loses its first and last bytes, leaving `"x"`.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// One JSON object on a line, its members in the order a reader expects them (Qt's own
// objects sort their keys).
QString jsonLine(std::initializer_list<std::pair<QLatin1String, QJsonValue>> members)
{
    // Built by hand so the keys come out in the order given. Each pair becomes `"key":value`, and
    // the pairs are joined by commas inside braces.
    QStringList written;
    for (const auto& [key, value] : members)
        written << jsonText(QString(key)) + u':' + jsonText(value);
    return u'{' + written.join(u',') + u'}';
}

// One JSON line per step taken.
class PreviewReport : public StepObserver {
public:
    explicit PreviewReport(QTextStream& out) : out_(out) {}

    void stepTaken(const StepReport& step) override
    {
        // An absent clipboard text is written as JSON null, so a step that sets no clipboard text
        // can be told apart from one that sets an empty text.
        const QJsonValue clipboard = step.clipboardText ? QJsonValue(desktopLineBreaks(*step.clipboardText))
                                                        : QJsonValue(QJsonValue::Null);
        out_ << jsonLine({{QLatin1String("action"), action},
                          {QLatin1String("pointer"), step.pointer},
                          {QLatin1String("display"), desktopLineBreaks(step.displayText)},
                          {QLatin1String("clipboard"), clipboard}})
             << "\n";
    }

    // Set by `perform` before each step, so the line for that step carries the action's name.
    QString action;  // as written on the command line

private:
    // A reference, so this report must not be used after the stream it writes to is gone.
    QTextStream& out_;
};

// Writes the message with the `--preview` prefix to `err` and hands back the usage exit code for
// the caller to return.
int fail(QTextStream& err, const QString& message)
{
    err << "quillcast: --preview: " << message << Qt::endl;
    return kUsageError;
}

} // namespace

int runPreview(const QStringList& args, QTextStream& out, QTextStream& err)
{
    auto parsed = parsePreviewOptions(args);
    // A parse error stops the run before any file is touched.
    if (auto* error = std::get_if<QString>(&parsed))
        return fail(err, *error);
    const PreviewOptions& options = std::get<PreviewOptions>(parsed);

    DesktopTextFiles files;
    DesktopFileExistence existence;
    QuietMessageBox messages;
    QuietScreen screen;
    QuietFontProbe fonts;
    SteppedTimers timers;
    QuietClipboard clipboard;
    QuietFirstRunWindows firstRunWindows;

    // The settings the program would use: its settings file, then the overrides.
    const QString programFolder = currentProgramFolder([&](const QString& path) { return existence.fileExists(path); });
    Settings settings;
    SettingsFile settingsFile(files, existence, messages, screen, fonts);
    const QString settingsPath = programFolder + kSettingsFileName;
    // `settingLines` are passed along with the file, so an unreadable override is counted in
    // `unreadableKeys` like an unreadable file entry.
    settingsFile.read(settings, {settingsPath, programFolder}, firstRunWindows,
                      options.settingLines);
    // The code treats an empty key in `unreadableKeys` as the file itself failing. That case is
    // checked before naming single keys.
    if (settingsFile.unreadableKeys().contains(QString()))
        return fail(err, QStringLiteral("the settings file '%1' cannot be read").arg(settingsPath));
    if (!settingsFile.unreadableKeys().isEmpty())
        return fail(err, QStringLiteral("settings that cannot be read (in '%1' or the options): %2")
                             .arg(settingsPath, settingsFile.unreadableKeys().join(QStringLiteral(", "))));

    // Made absolute for loading, while the messages quote the path as it was written.
    const QString scriptPath = QFileInfo(options.scriptPath).absoluteFilePath();
    if (!existence.fileExists(scriptPath))
        return fail(err, QStringLiteral("no script file '%1'").arg(options.scriptPath));
    Script script(files, existence, messages);
    script.setLocation(ScriptLocation::ofPath(scriptPath));
    script.load();
    // The quiet message box only collects messages, so any message during `load` counts as a
    // script that cannot be read.
    if (!messages.messages.isEmpty())
        return fail(err, QStringLiteral("cannot read script '%1'").arg(options.scriptPath));

    // Every listed action is checked before any step runs, so a refused action leaves `out` empty.
    const bool fullController = controllerInUse(settings) == ControllerKind::Full;
    if (!fullController && options.actions) {
        for (const Action& action : *options.actions) {
            if (!isOnSimpleController(action.kind))
                return fail(err, QStringLiteral("'%1' needs the full controller (ShowTxtSimpleUse=0)").arg(action.written));
        }
    }

    QuietWindows windows;
    QuietPictures pictures;
    QuietMediaDevice media;
    QuietWaveSound waves;
    QuietDisplay display;
    // Reads a setting as a number and cuts it to int for the window places.
    const auto settingNumber = [&](SettingKey key) { return int(numberOfText(settings.text(key))); };
    // The controller sits at the Win01 place from the settings, at its designed client size; the
    // display window takes the whole Win02 rectangle.
    QuietControllerPlace controllerPlace({settingNumber(SettingKey::Win01Left), settingNumber(SettingKey::Win01Top),
                                          kControllerClient.width, kControllerClient.height});
    display.place = {settingNumber(SettingKey::Win02Left), settingNumber(SettingKey::Win02Top),
                     settingNumber(SettingKey::Win02Width), settingNumber(SettingKey::Win02Height)};
    // `display` fills two roles, and `windows` fills four, one for each interface it implements.
    PresentationCore presentation(
        {script, settings, timers, screen, fonts, existence, pictures, clipboard, media, waves, display, display,
         controllerPlace, windows, windows, windows, windows});
    SteppingEngine& engine = presentation.engine();

    // The show button: the controller opens, then the display window with the header.
    QuietController controller(fullController);
    engine.startRun(controller);

    const ScriptContent& content = script.content();
    // This header line always comes before any step line.
    out << jsonLine({{QLatin1String("lines"), content.lineCount()},
                     {QLatin1String("title"), content.title},
                     {QLatin1String("header"), desktopLineBreaks(content.header)},
                     {QLatin1String("footer"), desktopLineBreaks(content.footer)}})
        << "\n";

    // Each action's line comes from what the engine reports of the step it took.
    PreviewReport report(out);
    // Subscribed only now, so the report covers the steps performed below.
    presentation.subscribe(report);
    const auto perform = [&](const Action& action) {
        // Set before `engine.perform`, so the line written for this step names this action.
        report.action = action.written;
        engine.perform(action.kind, action.jumpText);
        // The operator's pause between presses: no press is refused as a double press.
        timers.letTimePass();
    };

    if (options.actions) {
        for (const Action& action : *options.actions)
            perform(action);
    } else {
        // With no `--actions`, Next is pressed until the pointer stands one past the last line.
        // For a 10-line script the loop stops when the pointer reads 11. The do-while presses at
        // least once.
        const Action next{StepAction::Next, stepActionName(StepAction::Next), {}};
        do {
            perform(next);
        } while (engine.stepPointer() != content.lineCount() + 1);
    }
    // Flushed so every line is written out before the exit code is returned.
    out.flush();
    return 0;
}

} // namespace qc::preview
