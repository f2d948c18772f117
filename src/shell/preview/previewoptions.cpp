/*
 * Turns the arguments after `--preview` into `PreviewOptions`, or into the first error message
 * met. Each `--set` value must be KEY=VALUE with a known key; these values are kept in order and
 * may repeat. `--actions` takes a comma-separated list and may appear only once. The one argument
 * that is not an option names the script.
 */
#include "shell/preview/previewoptions.h"

#include "settings/settingrules.h"
#include "settings/settingslines.h"

namespace qc::preview {

namespace {

// "jump:N" types N into the jump box; the other actions are named alone.
std::variant<Action, QString> parseAction(const QString& written)
{
    // With the prefix of the jump name and a colon, everything after the colon becomes `jumpText`.
    // For "<jump name>:12" that is "12". The text is not checked here and may be empty.
    const QString jump = stepActionName(StepAction::Jump) + u':';
    if (written.startsWith(jump))
        return Action{StepAction::Jump, written, written.mid(jump.size())};
    const std::optional<StepAction> named = stepActionOfName(written);
    // A bare jump name is refused, since it carries no text to type.
    if (named && *named != StepAction::Jump)
        return Action{*named, written, {}};
    return QStringLiteral("unknown action '%1'").arg(written);
}

std::variant<std::vector<Action>, QString> parseActions(const QString& list)
{
    std::vector<Action> actions;
    // Parts are kept as split, empty ones included, and each goes to `parseAction`; the first bad
    // one ends parsing.
    for (const QString& written : list.split(u',')) {
        auto parsed = parseAction(written);
        if (auto* error = std::get_if<QString>(&parsed))
            return *error;
        actions.push_back(std::get<Action>(parsed));
    }
    return actions;
}

std::optional<QString> checkSettingLine(const QString& line)
{
    const std::optional<SettingLine> taken = settingLineOf(line);
    if (!taken)
        return QStringLiteral("--set needs KEY=VALUE, got '%1'").arg(line);
    // Only the key is checked here; the value is left for the settings reader.
    if (!settingKeyOfName(taken->key))
        return QStringLiteral("unknown setting '%1'").arg(taken->key);
    return std::nullopt;
}

} // namespace

std::variant<PreviewOptions, QString> parsePreviewOptions(const QStringList& args)
{
    PreviewOptions options;
    bool haveScript = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The next argument is always taken as the value, even when it starts with '-'.
        if (arg == u"--set" || arg == u"--actions") {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(arg);
            const QString& value = args[++i];
            if (arg == u"--set") {
                if (const std::optional<QString> error = checkSettingLine(value))
                    return *error;
                options.settingLines << value;
            } else {
                if (options.actions)
                    return QStringLiteral("--actions given twice");
                auto parsed = parseActions(value);
                if (auto* error = std::get_if<QString>(&parsed))
                    return *error;
                options.actions = std::get<std::vector<Action>>(parsed);
            }
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return QStringLiteral("unknown option '%1'").arg(arg);
        } else if (haveScript) {
            return QStringLiteral("only one script can be previewed, got '%1' too").arg(arg);
        } else {
            options.scriptPath = arg;
            haveScript = true;
        }
    }
    if (!haveScript)
        return QStringLiteral("no script named");
    return options;
}

} // namespace qc::preview
