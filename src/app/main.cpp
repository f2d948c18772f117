#include "app/application.h"
#include "shell/commandline.h"
#include "shell/preview/preview.h"
#include "shell/programfolder.h"
#include "remote/qtlocalactions.h"
#include "platform/desktop/bytenamedfiles.h"
#include "platform/desktop/descriptorlimit.h"
#include "platform/desktop/displayplatform.h"
#include "platform/desktop/qttranslations.h"
#include "platform/version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A script path that is not UTF-8 still opens: byteNames reaches it through a readable name.
QStringList argumentsOf(int argc, char* argv[], qc::ByteNamedFiles& byteNames)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << byteNames.reachable(QByteArray(argv[i]));
    return args;
}

int runOption(qc::CommandLineOption option, const QStringList& args, int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (option) {
    case qc::CommandLineOption::Help:
        out << qc::usageText();
        return 0;
    case qc::CommandLineOption::Version:
        out << "quillcast " << qc::kProgramVersion << "\n";
        return 0;
    case qc::CommandLineOption::Preview:
        return qc::preview::runPreview(args.mid(1), out, err);
    case qc::CommandLineOption::Action: {
        const qc::ActionAsk ask = qc::actionAskOf(args);
        if (!ask.error.isEmpty()) {
            err << ask.error << "\n";
            return 2;
        }
        const QString folder = qc::currentProgramFolder([](const QString& path) { return QFileInfo::exists(path); });
        return qc::askRunningQuillcast(folder, ask.request, out, err);
    }
    case qc::CommandLineOption::None:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qc::ByteNamedFiles byteNames;
    const QStringList args = argumentsOf(argc, argv, byteNames);
    if (const qc::CommandLineOption option = qc::commandLineOption(args); option != qc::CommandLineOption::None)
        return runOption(option, args, argc, argv);

    // "--remote[=...]" and "--obs[=...]" first turn those on for this run.
    const qc::RunOptions options = qc::runOptionsOf(args);
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << options.error << "\n";
        return 2;
    }
    const qc::ScriptWords script = qc::scriptWordsOf(options.rest);
    if (!script.unknownOption.isEmpty()) {
        QTextStream(stderr) << qc::unknownOptionMessage(script.unknownOption) << "\n";
        return 2;
    }

    // On a Wayland session, through XWayland where it is there: the window places work.
    if (const std::optional<QByteArray> platform = qc::preferredQtPlatform(qc::currentSessionEnvironment()))
        qputenv("QT_QPA_PLATFORM", *platform);
    if (const std::optional<QString> missing = qc::missingDisplay(qc::currentSessionEnvironment())) {
        QTextStream(stderr) << *missing << "\n";
        return 1;
    }
    qc::raiseOpenFileLimit();
    QApplication app(argc, argv);
    qc::installQtTranslations(app);
    if (!qc::windowPlacesWork(QGuiApplication::platformName()))
        QTextStream(stderr) << qc::kPlacesDoNotWorkNotice;
    QApplication::setApplicationName(QStringLiteral("Quillcast"));
    QApplication::setApplicationVersion(QLatin1String(qc::kProgramVersion));
    // Ties the windows to the menu entry (and its icon) on desktops that match them by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillcast.Quillcast"));
    // Operator windows hide while others are in front; only the program's own end quits.
    QApplication::setQuitOnLastWindowClosed(false);
    qc::Application application(script.words, options.remote, options.obs);
    return application.run();
}
