/*
 * Drives the program's local actions by running a second copy of the binary with --next,
 * --backoff, --jump= or --state, choosing the program folder through QUILLCAST_HOME. ask runs that
 * copy to the end and keeps its exit status and output, and Asked::state reads the JSON it prints.
 * The tests expect status 1 when no presentation runs and 2 for a malformed argument, expect each
 * action to reach only the copy started from the same folder, and, when run as root, expect a
 * forked child under another user id to get no answer over the socket in the runtime directory.
 */
#include "showfolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qc::e2e {
namespace {

// Steps are separated by blank lines; the tests below read the pointer as 0 before any step, 2
// after the first and 4 after the second.
const QByteArray kScript = "'qc-title Local Show\r\n"
                           "First step\r\n"
                           "\r\n"
                           "Second step\r\n"
                           "\r\n"
                           "Third step\r\n";

// What "quillcast --next" and the others did, as a shell sees it.
struct Asked {
    // Stays -1 when the run timed out or did not exit normally, since ask then returns a default
    // Asked.
    int status = -1;
    QString out;
    QString err;

    // Output that is not a JSON object gives an empty object, whose values read as 0 or empty.
    QJsonObject state() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

class LocalActionsEndToEnd : public ShowOnX {
protected:
    void SetUp() override
    {
        ShowOnX::SetUp();
        write("show.txt", kScript);
    }

    // Runs the program with the arguments for the program folder, as another process would.
    Asked ask(const QString& programFolder, const QStringList& args) const
    {
        QProcess process;
        // The session's environment, with QUILLCAST_HOME choosing the folder and so which running
        // copy is addressed.
        QProcessEnvironment environment = session.environment();
        environment.insert(QStringLiteral("QUILLCAST_HOME"), programFolder);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLCAST_BIN), args);
        // A run that timed out or crashed yields the default Asked with status -1.
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // A step's pause: beyond the button wait that follows every step.
    static void pause() { QThread::msleep(600); }
};

TEST_F(LocalActionsEndToEnd, ActionsFromAnotherProcessStepTheShowAsTheControllerWould)
{
    // With no copy running at all: status 1, nothing on standard output, one line of error.
    const Asked nobody = ask(home(), {QStringLiteral("--next")});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_TRUE(nobody.out.isEmpty());
    EXPECT_EQ(nobody.err.count(u'\n'), 1) << nobody.err.toStdString();

    QuillcastProcess program(session, home(), {showPath()});
    ASSERT_FALSE(session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).isEmpty());
    // Every window id now, to check afterwards that a failing action opened nothing.
    const QStringList before = session.windows(QStringLiteral("."));
    // The main window is up but no controller is open, so no presentation is running yet.
    const Asked notRunning = ask(home(), {QStringLiteral("--state")});
    EXPECT_EQ(notRunning.status, 1);
    EXPECT_EQ(notRunning.err, "quillcast: no presentation is running\n");
    EXPECT_EQ(session.windows(QStringLiteral(".")), before) << "an action opened a window or a message";

    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    const Asked first = ask(home(), {QStringLiteral("--next")});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.count(u'\n'), 1);
    EXPECT_EQ(first.state().value(u"pointer").toInt(), 2);
    EXPECT_EQ(first.state().value(u"display").toString(), "First step\n");
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("First step\n")), "First step\n");

    pause();
    EXPECT_EQ(ask(home(), {QStringLiteral("--next")}).state().value(u"display").toString(), "Second step\n");
    pause();
    // Without the clipboard, as the controller's Off buttons.
    const Asked backOff = ask(home(), {QStringLiteral("--backoff")});
    EXPECT_EQ(backOff.state().value(u"display").toString(), "First step\n");
    // Gives a clipboard write time to happen before checking that none did.
    QThread::msleep(300);
    EXPECT_EQ(session.clipboard(), "Second step\n");
    pause();
    EXPECT_EQ(ask(home(), {QStringLiteral("--jump=6")}).state().value(u"display").toString(), "Third step\n");
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Third step\n")), "Third step\n");
    const Asked state = ask(home(), {QStringLiteral("--state")});
    EXPECT_EQ(state.status, 0);
    EXPECT_EQ(state.state().value(u"title").toString(), "Local Show");
    EXPECT_TRUE(state.state().value(u"running").toBool());

    // A malformed argument has its own status, 2, apart from the 1 of nothing running.
    const Asked malformed = ask(home(), {QStringLiteral("--jump=five")});
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.err.count(u'\n'), 1);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// Two program folders, two running copies in one session: each action reaches its own.
TEST_F(LocalActionsEndToEnd, EachProgramFolderIsReachedByItsOwn)
{
    QTemporaryDir other;
    ASSERT_TRUE(QFile::copy(showPath(), QDir(other.path()).filePath(QStringLiteral("show.txt"))));
    QuillcastProcess one(session, home(), {showPath()});
    const QString oneController = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(oneController.isEmpty());
    // The windows of the first copy, so the second copy's main window is the new one with the same
    // title.
    const QStringList oneWindows = session.windows(QStringLiteral("."));
    QuillcastProcess two(session, other.path(), {QDir(other.path()).filePath(QStringLiteral("show.txt"))});
    QString twoMain;
    // Up to 100 tries at 200 ms each, about 20 seconds.
    for (int wait = 0; wait < 100 && twoMain.isEmpty(); ++wait) {
        for (const QString& window : session.windows(QStringLiteral("^Quillcast$"))) {
            if (!oneWindows.contains(window))
                twoMain = window;
        }
        QThread::msleep(200);
    }
    ASSERT_FALSE(twoMain.isEmpty());
    session.key(twoMain, {QStringLiteral("c")});
    // "c" opens the second copy's controller; the pause lets it come up before actions are sent.
    QThread::msleep(1500);

    EXPECT_EQ(ask(home(), {QStringLiteral("--next")}).state().value(u"pointer").toInt(), 2);
    pause();
    EXPECT_EQ(ask(home(), {QStringLiteral("--next")}).state().value(u"pointer").toInt(), 4);
    EXPECT_EQ(ask(other.path(), {QStringLiteral("--state")}).state().value(u"pointer").toInt(), 0)
        << "the other copy stepped too";
    EXPECT_EQ(ask(other.path(), {QStringLiteral("--next")}).state().value(u"pointer").toInt(), 2);
    EXPECT_EQ(ask(home(), {QStringLiteral("--state")}).state().value(u"pointer").toInt(), 4);
}

// Another user of the machine reaches nothing: the socket is the user's alone.
TEST_F(LocalActionsEndToEnd, AnotherUserIsRefused)
{
    // Only root can switch to another user id.
    if (::getuid() != 0)
        GTEST_SKIP() << "only a test run as root can be another user";
    QuillcastProcess program(session, home(), {showPath()});
    ASSERT_FALSE(session.openController(kStartTimeoutMs).isEmpty());
    const QString runtime = session.environment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    // QDir::System is needed for socket files to be listed; exactly one is expected.
    const QStringList sockets = QDir(runtime).entryList({QStringLiteral("quillcast-*.socket")}, QDir::System);
    ASSERT_EQ(sockets.size(), 1) << runtime.toStdString();
    const QByteArray path = QFile::encodeName(QDir(runtime).filePath(sockets[0]));

    // As user "nobody": connect, ask for Next, and tell by the exit status whether anything
    // came back.
    const auto askAsNobody = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            // Groups and group id are dropped before the user id, since after setuid the child
            // could no longer change them; exit 3 says the switch failed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            // A refused connection counts as no answer.
            if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                ::_exit(0);
            char answer[16];
            // MSG_NOSIGNAL keeps a closed connection from killing the child with SIGPIPE; only a
            // byte read back counts as an answer.
            const bool answered = ::send(socket, "next\n", 5, MSG_NOSIGNAL) == 5 && ::read(socket, answer, sizeof answer) > 0;
            ::_exit(answered ? 1 : 0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        // 0 means nothing came back, 1 an answer, 3 a failed switch, -1 a child ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(askAsNobody(), 0) << "another user was answered";
    // Even where the folder and the socket were opened to all, the program asks who it is.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    EXPECT_EQ(askAsNobody(), 0) << "another user was answered through an open socket";
    // Closed again before the test's own user asks.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    const Asked state = ask(home(), {QStringLiteral("--state")});
    EXPECT_EQ(state.status, 0) << state.err.toStdString();
    // Pointer 0: neither of the child's Next requests stepped the show.
    EXPECT_EQ(state.state().value(u"pointer").toInt(), 0) << "stepped by another user";
}

} // namespace
} // namespace qc::e2e
