/*
 * Reads the program's argument list in stages. commandLineOption looks only at the first word to
 * choose help, version, preview, an action or a normal run. actionAskOf turns a lone action option
 * into a request for the running program. runOptionsOf strips leading --remote and --obs options,
 * and scriptWordsOf splits what is left into script words or an unknown option.
 * startupScriptArgument works on the whole command-line text instead and strips at most one pair
 * of enclosing quotes. Errors come back as message text in the result structs.
 */
#include "shell/commandline.h"

#include "presentation/stepoperator.h"
#include "remote/localactions.h"

#include <algorithm>

namespace qc {

namespace {

// --state and every --jump spelling count here even when malformed, so actionAskOf can report the
// mistake; other "--" words count only when stepActionOfName names an action other than Jump.
bool isActionOption(const QString& argument)
{
    if (argument == u"--state" || argument == u"--jump" || argument.startsWith(u"--jump="))
        return true;
    if (!argument.startsWith(u"--"))
        return false;
    const std::optional<StepAction> action = stepActionOfName(QStringView(argument).mid(2));
    return action && *action != StepAction::Jump;
}

} // namespace

CommandLineOption commandLineOption(const QStringList& args)
{
    // An empty list also gives None.
    if (args.isEmpty())
        return CommandLineOption::None;
    const QString& first = args.first();
    if (first == u"--help" || first == u"-h")
        return CommandLineOption::Help;
    if (first == u"--version")
        return CommandLineOption::Version;
    if (first == u"--preview")
        return CommandLineOption::Preview;
    // Only the first word decides; "--next extra" is still Action, and actionAskOf then refuses
    // the extra word.
    if (isActionOption(first))
        return CommandLineOption::Action;
    return CommandLineOption::None;
}

ActionAsk actionAskOf(const QStringList& args)
{
    // value(0) gives an empty string for an empty list, so nothing is read out of range.
    const QString& option = args.value(0);
    if (args.size() > 1)
        return {{}, QStringLiteral("quillcast: %1 takes nothing after it").arg(option)};
    if (option == u"--state")
        return {localActionRequest(QStringLiteral("state")), {}};
    if (option.startsWith(u"--jump")) {
        bool number = false;
        // Slicing from at most position 7 keeps a bare "--jump" in range: "--jump=12" gives 12,
        // "--jump" gives "" and fails toInt, and the startsWith check still refuses "--jumpx5",
        // whose tail would parse.
        const int line = option.sliced(std::min<qsizetype>(option.size(), 7)).toInt(&number);
        if (!option.startsWith(u"--jump=") || !number)
            return {{}, QStringLiteral("quillcast: --jump needs a line number: --jump=N")};
        // The number is reformatted, so "--jump=007" asks for 7.
        return {localActionRequest(QStringLiteral("jump"), QString::number(line)), {}};
    }
    // Any other option is sent under its name without the leading "--", e.g. "--nextoff" asks for
    // "nextoff".
    return {localActionRequest(option.mid(2)), {}};
}

QString usageText()
{
    return QStringLiteral(
        "Usage: quillcast [--remote[=[ADDRESS:]PORT]] [--obs[=ADDRESS:PORT]] [--] [SCRIPT]\n"
        "       quillcast --preview SCRIPT [--set KEY=VALUE]... [--actions LIST]\n"
        "       quillcast --next | --back | --top | --bottom | --nextoff | --backoff | --jump=N\n"
        "                 | --state\n"
        "\n"
        "Quillcast shows a script a few lines at a time in a display window for live\n"
        "broadcasts; each step can also go to the clipboard.\n"
        "\n"
        "  SCRIPT             the script to open (the whole rest of the command line)\n"
        "  --remote[=[ADDRESS:]PORT]\n"
        "                     turn the remote control and the browser overlay on for this\n"
        "                     run (default 127.0.0.1:8765, or as set in QCREMOTE.INI)\n"
        "  --obs[=ADDRESS:PORT]\n"
        "                     send each step's text to OBS Studio through obs-websocket for\n"
        "                     this run (default 127.0.0.1:4455, or as set in QCOBS.INI)\n"
        "  --preview SCRIPT   print, as JSON lines, what each press would show and copy,\n"
        "                     without opening any window\n"
        "  --set KEY=VALUE    a setting for the preview, as in QCST.INI (e.g. ShowTxtBreak=2)\n"
        "  --actions LIST     comma-separated presses: next, back, top, bottom, nextoff,\n"
        "                     backoff, jump:N (default: next until past the last step)\n"
        "  --next, --back, --top, --bottom, --nextoff, --backoff, --jump=N\n"
        "                     step the presentation of the Quillcast running for this\n"
        "                     program folder, as its controller would, and print the state\n"
        "                     after the step as one JSON line; --state only prints it\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "  --                 the end of the options: a script whose name starts with -\n"
        "                     comes after it\n");
}

// Consumes leading words while each is the first --remote or the first --obs; a second of either,
// or any other word, stops the loop and stays in rest. A malformed option returns at once with
// rest still holding that word.
RunOptions runOptionsOf(const QStringList& args)
{
    RunOptions options;
    options.rest = args;
    while (!options.rest.isEmpty()) {
        const QString& first = options.rest.first();
        // Empty for a word that is not a remote option; otherwise it holds the request or an error
        // text.
        if (const auto remote = parseRemoteOption(first); remote && !options.remote) {
            if (const QString* error = std::get_if<QString>(&*remote)) {
                options.error = QStringLiteral("quillcast: --remote: ") + *error;
                return options;
            }
            options.remote = std::get<RemoteAsk>(*remote);
        } else if (const auto obs = parseObsOption(first); obs && !options.obs) {
            if (const QString* error = std::get_if<QString>(&*obs)) {
                options.error = QStringLiteral("quillcast: --obs: ") + *error;
                return options;
            }
            // The stored value may be an empty address, so obs being set still records that --obs
            // was given.
            options.obs = std::get<std::optional<ObsAddress>>(*obs);
        } else {
            break;
        }
        options.rest.removeFirst();
    }
    return options;
}

// For example, {"--", "-x.txt"} gives the word "-x.txt", {"-x.txt"} is an unknown option, and
// {"-"} or {"my", "script.txt"} are script words as they stand.
ScriptWords scriptWordsOf(const QStringList& args)
{
    if (args.isEmpty())
        return {};
    const QString& first = args.first();
    if (first == u"--")
        return {args.mid(1), {}};
    if (first.startsWith(u'-') && first != u"-")
        return {{}, first};
    return {args, {}};
}

QString unknownOptionMessage(const QString& option)
{
    return QStringLiteral("quillcast: unknown option %1 (quillcast --help lists them; a script "
                          "named -... goes after --)").arg(option);
}

// For example, "\"a b.txt\"" gives "a b.txt". A lone quote needs its own test, because the
// paired-quote check below wants at least two characters and would return it unchanged.
QString startupScriptArgument(const QString& commandLineText)
{
    if (commandLineText == u"\"")
        return {};
    if (commandLineText.size() > 1 && commandLineText.startsWith(u'"') && commandLineText.endsWith(u'"'))
        return commandLineText.mid(1, commandLineText.size() - 2);
    return commandLineText;
}

} // namespace qc
