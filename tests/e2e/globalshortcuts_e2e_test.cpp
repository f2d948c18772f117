#include "showfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace qc::e2e {
namespace {

const QByteArray kScript = "'qc-title Keys Show\r\n"
                           "First step\r\n"
                           "\r\n"
                           "Second step\r\n"
                           "\r\n"
                           "Third step\r\n";

// The program's global shortcuts on X: they step the show while another program has the
// keyboard, with Num Lock on too; keys another program holds are told.
class GlobalShortcutsEndToEnd : public ShowOnX {
protected:
    void SetUp() override
    {
        ShowOnX::SetUp();
        write("show.txt", kScript);
        write("QCKEYS.INI", "[Keys]\r\nNext=Ctrl+Alt+N\r\nBack=Ctrl+Alt+B\r\n");
    }

    // A key pressed as a user's keyboard would (XTEST), to whichever window has the keyboard.
    void press(const QString& keys) const
    {
        session.tool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        QThread::msleep(700);  // beyond the button wait
    }
};

TEST_F(GlobalShortcutsEndToEnd, TheKeysStepTheShowWhileAnotherProgramHasTheKeyboard)
{
    // Another program holds Ctrl+Alt+B first: a Quillcast of another program folder.
    QTemporaryDir otherFolder;
    QFile otherKeys(QDir(otherFolder.path()).filePath(QStringLiteral("QCKEYS.INI")));
    ASSERT_TRUE(otherKeys.open(QIODevice::WriteOnly));
    otherKeys.write("[Keys]\r\nBack=Ctrl+Alt+B\r\n");
    otherKeys.close();
    QuillcastProcess other(session, otherFolder.path());
    const QString otherMain = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(otherMain.isEmpty());
    QThread::msleep(500);

    const QString errors = path(QStringLiteral("stderr.txt"));
    QuillcastProcess program(session, home(), {showPath()}, {}, {}, errors);
    QString main;
    for (int wait = 0; wait < 100 && main.isEmpty(); ++wait) {
        for (const QString& window : session.windows(QStringLiteral("^Quillcast$"))) {
            if (window != otherMain)
                main = window;
        }
        QThread::msleep(200);
    }
    ASSERT_FALSE(main.isEmpty());
    session.key(main, {QStringLiteral("c")});
    const QString controller = session.waitForWindows(QStringLiteral("^操作 - Quillcast$")).value(0);
    ASSERT_FALSE(controller.isEmpty());

    // Another program has the keyboard.
    QProcess message;
    message.setProcessEnvironment(session.environment());
    message.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+600+400"),
                                               QStringLiteral("another program")});
    const QString messageWindow = session.waitForWindows(QStringLiteral("^xmessage$")).value(0);
    ASSERT_FALSE(messageWindow.isEmpty());
    session.tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), messageWindow});
    EXPECT_EQ(session.tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).value_or(QString()).trimmed(),
              messageWindow);

    press(QStringLiteral("ctrl+alt+n"));
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("First step\n")), "First step\n");
    press(QStringLiteral("Num_Lock"));
    press(QStringLiteral("ctrl+alt+n"));
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Second step\n")), "Second step\n") << "with Num Lock on";
    press(QStringLiteral("Num_Lock"));
    press(QStringLiteral("Caps_Lock"));
    press(QStringLiteral("ctrl+alt+n"));
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Third step\n")), "Third step\n") << "with Caps Lock on";
    press(QStringLiteral("Caps_Lock"));

    // Ctrl+Alt+B is the other program's: this one was told so, once, and does not step back.
    press(QStringLiteral("ctrl+alt+b"));
    EXPECT_EQ(session.clipboard(), "Third step\n");
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(said.readAll());
    EXPECT_EQ(text.count(QStringLiteral("Ctrl+Alt+B is held by another program")), 1) << text.toStdString();

    message.kill();
    message.waitForFinished(5000);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

} // namespace
} // namespace qc::e2e
