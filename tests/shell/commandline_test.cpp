/*
 * Tests the command-line parsers as plain functions over argument lists: startup path unquoting,
 * option detection, action requests for a running program, script words, run options and preview
 * options. One fixture instead runs the built program as a child process, pointing QUILLCAST_HOME
 * at a temporary folder. It checks that refusals end with a status and a single line on standard
 * error.
 */
#include "shell/commandline.h"
#include "shell/preview/previewoptions.h"

#include "qtprinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qc {
namespace {

// Quotes are stripped only when the text starts with one and a closing one exists, and a lone
// quote becomes empty. Spaces inside the text or around it are kept.
TEST(StartupScriptArgument, TheWholeTextIsOnePath)
{
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"\"/home/op/my shows/evening.txt\"", "/home/op/my shows/evening.txt"},
        {"/home/op/my shows/evening.txt", "/home/op/my shows/evening.txt"},
        {"\"", ""},
        {"\"\"", ""},
        {"\"/home/op/open.txt", "\"/home/op/open.txt"},   // no closing quote: taken unchanged
        {"", ""},
        {" spaced ", " spaced "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startupScriptArgument(QString::fromUtf8(c.text)), QString::fromUtf8(c.path)) << c.text;
}

// An option is recognised only as the first argument, so "--preview" after a word gives None.
TEST(CommandLineOption, OptionsComeFirst)
{
    EXPECT_EQ(commandLineOption({"--preview", "a.txt"}), CommandLineOption::Preview);
    EXPECT_EQ(commandLineOption({"--help"}), CommandLineOption::Help);
    EXPECT_EQ(commandLineOption({"--version"}), CommandLineOption::Version);
    EXPECT_EQ(commandLineOption({"my", "--preview"}), CommandLineOption::None);
    EXPECT_EQ(commandLineOption({}), CommandLineOption::None);
}

// An action for the running program: alone on the command line; a jump with its number.
TEST(CommandLineOption, AnActionForTheRunningProgram)
{
    const struct {
        QStringList args;
        QByteArray request;  // "" when refused
    } cases[] = {
        {{"--next"}, "next\n"},
        {{"--back"}, "back\n"},
        {{"--top"}, "top\n"},
        {{"--bottom"}, "bottom\n"},
        {{"--nextoff"}, "nextoff\n"},
        {{"--backoff"}, "backoff\n"},
        {{"--state"}, "state\n"},
        {{"--jump=12"}, "jump 12\n"},
        {{"--jump=x"}, ""},
        {{"--jump"}, ""},
        {{"--jump="}, ""},
        {{"--next", "show.txt"}, ""},
    };
    // Each case is an action by its first word, but only a lone word gives a request. A jump must
    // carry a number after '=', and anything else leaves the request empty.
    for (const auto& c : cases) {
        EXPECT_EQ(commandLineOption(c.args), CommandLineOption::Action) << c.args.join(u' ').toStdString();
        const ActionAsk ask = actionAskOf(c.args);
        EXPECT_EQ(ask.request, c.request) << c.args.join(u' ').toStdString();
        // An error is set exactly when the request is empty, and it must fit on one line.
        EXPECT_EQ(ask.error.isEmpty(), !c.request.isEmpty()) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(ask.error.contains(u'\n'));
    }
    // Near names and action words that come after a script name are not actions at all.
    for (const QStringList& notAnAction : {QStringList{"--jumpy"}, QStringList{"--nexts"}, QStringList{"next"},
                                           QStringList{"show.txt", "--next"}})
        EXPECT_EQ(commandLineOption(notAnAction), CommandLineOption::None) << notAnAction.join(u' ').toStdString();
}

// "--" is dropped and ends the options, and "-" alone is an ordinary word. An unknown option at
// the front yields no words and names itself. Once a word comes first, everything after it is a
// word, even "--bogus".
TEST(CommandLineOption, DoubleDashEndsTheOptionsAndUnknownOnesAreRefused)
{
    const struct {
        QStringList args;
        QStringList words;
        const char* unknown;
    } cases[] = {
        {{"show.txt"}, {"show.txt"}, ""},
        {{"my", "show.txt"}, {"my", "show.txt"}, ""},
        {{"--", "--x.txt"}, {"--x.txt"}, ""},
        {{"--", "-"}, {"-"}, ""},
        {{"-"}, {"-"}, ""},
        {{"--"}, {}, ""},
        {{}, {}, ""},
        {{"--bogus"}, {}, "--bogus"},
        {{"-x", "show.txt"}, {}, "-x"},
        {{"show.txt", "--bogus"}, {"show.txt", "--bogus"}, ""},  // the rest of the line is the name
    };
    for (const auto& c : cases) {
        const ScriptWords words = scriptWordsOf(c.args);
        EXPECT_EQ(words.words, c.words) << c.args.join(u' ').toStdString();
        EXPECT_EQ(words.unknownOption, QLatin1String(c.unknown)) << c.args.join(u' ').toStdString();
    }
}

// "--remote" and "--obs" in either order before the script, each once; a malformed one is refused.
TEST(CommandLineOption, TheRemoteControlAndOBSAreAskedForInEitherOrder)
{
    const struct {
        QStringList args;
        bool remote;
        std::optional<QString> obs;  // the address asked for, as text; "" for the file's
        QStringList rest;
        const char* error;
    } cases[] = {
        {{"--obs", "show.txt"}, false, QString(), {"show.txt"}, ""},
        {{"--remote=9000", "--obs=127.0.0.1:4456", "show.txt"}, true, QStringLiteral("127.0.0.1:4456"), {"show.txt"}, ""},
        {{"--obs", "--remote", "--", "--x.txt"}, true, QString(), {"--", "--x.txt"}, ""},
        {{"--obs", "--obs", "show.txt"}, false, QString(), {"--obs", "show.txt"}, ""},  // the second is no option of a run
        {{"--obs=4455"}, false, std::nullopt, {"--obs=4455"}, "--obs"},
        {{"--obs", "--remote=x"}, false, QString(), {"--remote=x"}, "--remote"},
        {{"show.txt", "--obs"}, false, std::nullopt, {"show.txt", "--obs"}, ""},
    };
    for (const auto& c : cases) {
        const RunOptions options = runOptionsOf(c.args);
        const std::string where = c.args.join(u' ').toStdString();
        // contains("") is always true, so this line only bites when an error is expected. The next
        // line checks that an error appears exactly when one is expected.
        EXPECT_EQ(options.error.contains(QLatin1String(c.error)), true) << where;
        EXPECT_EQ(options.error.isEmpty(), *c.error == 0) << where;
        if (!options.error.isEmpty())
            continue;
        EXPECT_EQ(options.remote.has_value(), c.remote) << where;
        ASSERT_EQ(options.obs.has_value(), c.obs.has_value()) << where;
        // obs nests two optionals: the outer one is set when --obs was given, and the inner one
        // when it carried an address, whose text is compared.
        if (options.obs) {
            EXPECT_EQ(options.obs->has_value() ? (*options.obs)->text() : QString(), *c.obs) << where;
        }
        EXPECT_EQ(options.rest, c.rest) << where;
    }
}

// The program as a shell user starts it: refusals are one line on standard error and a status.
class CommandLineRefusals : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        QStringList errorLines;
        QByteArray out;
    };

    // The child gets up to 30 seconds. An abnormal exit is reported as -1, and standard error is
    // split into non-empty lines.
    Result run(const QStringList& args, bool withDisplay = true)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLCAST_HOME"), home.path());
        if (!withDisplay) {
            // Removing these variables leaves the child with none of them from which to find a
            // display.
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QLatin1String(name));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLCAST_BIN), args);
        // EXPECT rather than ASSERT lets the helper still read whatever output exists after a
        // timeout.
        EXPECT_TRUE(process.waitForFinished(30000));
        Result result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errorLines = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        result.out = process.readAllStandardOutput();
        return result;
    }

    // QTemporaryDir removes the folder when the fixture is destroyed, so each test starts with no
    // settings file.
    QTemporaryDir home;
};

TEST_F(CommandLineRefusals, AnUnknownOptionIsOneLineAndStatusTwo)
{
    for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"-x", "show.txt"},
                                    QStringList{"--remote", "--bogus"}}) {
        const Result result = run(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        ASSERT_EQ(result.errorLines.size(), 1) << args.join(u' ').toStdString();
        // The offending option is expected in the message: the second argument after a leading
        // "--remote", otherwise the first.
        EXPECT_TRUE(result.errorLines[0].contains(args.value(args.size() > 1 && args[0] == u"--remote" ? 1 : 0)))
            << result.errorLines[0].toStdString();
        EXPECT_TRUE(result.errorLines[0].contains(QLatin1String("--help")));
        // Refused before anything else: no settings file written.
        EXPECT_FALSE(QFile::exists(home.filePath("QCST.INI")));
    }
    // --help succeeds with status 0 and prints its usage on standard output.
    const Result help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("  --   ")) << "the usage text names --";
}

TEST_F(CommandLineRefusals, WithoutADisplayItSaysSoInOneLine)
{
    const Result result = run({}, false);
    EXPECT_EQ(result.exitCode, 1) << "Qt aborts with -1 here";
    ASSERT_EQ(result.errorLines.size(), 1) << result.errorLines.join(u'|').toStdString();
    EXPECT_TRUE(result.errorLines[0].contains(QLatin1String("no display"))) << result.errorLines[0].toStdString();
}

TEST(PreviewOptions, ParsesScriptSettingsAndActions)
{
    // --set may repeat and may appear on either side of the script. Its lines are kept in order
    // and "=" and its value are not split.
    const auto parsed = preview::parsePreviewOptions(
        {"--set", "ShowTxtBreak=2", "show.txt", "--actions", "next,jump:12,back,top,bottom,nextoff,backoff",
         "--set", "ShowTxtClipSpace=、、"});
    ASSERT_TRUE(std::holds_alternative<preview::PreviewOptions>(parsed));
    const auto& options = std::get<preview::PreviewOptions>(parsed);
    EXPECT_EQ(options.scriptPath, "show.txt");
    EXPECT_EQ(options.settingLines, QStringList({"ShowTxtBreak=2", "ShowTxtClipSpace=、、"}));
    ASSERT_TRUE(options.actions);
    ASSERT_EQ(options.actions->size(), 7u);
    // "jump:12" becomes a Jump whose number is kept as text "12", along with the action's written
    // form.
    EXPECT_EQ((*options.actions)[1].kind, StepAction::Jump);
    EXPECT_EQ((*options.actions)[1].jumpText, "12");
    EXPECT_EQ((*options.actions)[1].written, "jump:12");
    EXPECT_EQ((*options.actions)[6].kind, StepAction::BackWithoutClipboard);
}

TEST(PreviewOptions, RejectsWhatItCannotUse)
{
    // Each list must produce the error text: no script, two scripts, --set without a value, an
    // unknown key or one in the wrong case, a setting without '=', an unknown or empty action, a
    // repeated --actions, or an unknown option.
    const QStringList bad[] = {
        {},
        {"a.txt", "b.txt"},
        {"a.txt", "--set"},
        {"a.txt", "--set", "NoSuchKey=1"},
        {"a.txt", "--set", "showtxtbreak=1"},   // keys are exact, as in the settings file
        {"a.txt", "--set", "ShowTxtBreak"},
        {"a.txt", "--actions", "next,fly"},
        {"a.txt", "--actions", "next,,back"},
        {"a.txt", "--actions", "next", "--actions", "back"},
        {"a.txt", "--verbose"},
    };
    for (const QStringList& args : bad) {
        const auto parsed = preview::parsePreviewOptions(args);
        EXPECT_TRUE(std::holds_alternative<QString>(parsed)) << args.join(' ').toStdString();
    }
}

} // namespace
} // namespace qc
