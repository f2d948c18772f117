/*
 * Drives the program from outside on a private X display, through its start, quit and settings
 * paths. Each test writes files into the fixture's folder, starts a QuillcastProcess, finds its
 * windows by title through the XSession, sends keys or ends the process, then reads back the
 * settings file. Settings checks come after quitWith or waitForExit, when the program has finished
 * writing.
 */
#include "showfolder.h"

#include <QThread>

#include <gtest/gtest.h>

namespace qc::e2e {
namespace {

// Anchored at both ends, so only a window titled exactly Quillcast matches, not the display window
// or a dialog whose title merely contains the word.
const QString kMainTitle = QStringLiteral("^Quillcast$");
// The program run under a private X display, driven and checked from outside.
class ShellEndToEnd : public ShowOnX {
protected:
    QStringList settingsLines() const { return settingsLinesIn(home()); }

    // Returns the first matching window id, or an empty string if none appeared within
    // kStartTimeoutMs, since QStringList::value gives a default QString past the end; callers
    // assert on that emptiness.
    QString waitForMainWindow() const
    {
        const QStringList found = session.waitForWindows(kMainTitle, kStartTimeoutMs);
        return found.value(0);
    }

};

TEST_F(ShellEndToEnd, OpensTheScriptQuitsWithEscAndRemembersItsPlace)
{
    // The script has CRLF line ends and a blank line between entries.
    write(QStringLiteral("show.txt"), "one\r\ntwo\r\n\r\nthree\r\n");
    {
        QuillcastProcess program(session, home(), {path(QStringLiteral("show.txt"))});
        const QString window = waitForMainWindow();
        ASSERT_FALSE(window.isEmpty()) << "no main window";
        EXPECT_EQ(session.waitForPixel(window, 2, 2, QStringLiteral("#C0C0FF")), "#C0C0FF");   // the main window's own colour
        const std::optional<Geometry> place = session.geometry(window);
        ASSERT_TRUE(place);
        // 5160 twips / 15 twips per pixel = 344 pixels wide; 2535 / 15 = 169 high.
        EXPECT_EQ(place->width, 344);                         // 5160 x 2535 twips at 96 DPI
        EXPECT_EQ(place->height, 169);
        EXPECT_EQ(program.quitWith(session, window, QStringLiteral("Escape")), 0);
        // The settings hold positions in twips, so a window at x = 100 pixels must be stored as
        // 1500.
        EXPECT_EQ(setting(QStringLiteral("Win00Left")), QString::number(place->x * 15));
        EXPECT_EQ(setting(QStringLiteral("Win00Top")), QString::number(place->y * 15));
        // 35 lines, the first being the [QCST] section header, is the full settings file the
        // program writes.
        EXPECT_EQ(settingsLines().size(), 35);
        EXPECT_EQ(settingsLines().value(0), "[QCST]");
    }

    // Moved elsewhere in the settings file, it opens there next time.
    QStringList lines = settingsLines();
    // Only the two position keys are rewritten; every other line passes through as read.
    for (QString& line : lines) {
        if (line.startsWith(QStringLiteral("Win00Left=")))
            line = QStringLiteral("Win00Left=1500");
        if (line.startsWith(QStringLiteral("Win00Top=")))
            line = QStringLiteral("Win00Top=1200");
    }
    // Rejoined with CRLF and a trailing CRLF, so the file keeps the line layout the program wrote.
    write(QStringLiteral("QCST.INI"), lines.join(QStringLiteral("\r\n")).toLocal8Bit() + "\r\n");
    QuillcastProcess again(session, home());
    const QString window = waitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    const std::optional<Geometry> place = session.geometry(window);
    ASSERT_TRUE(place);
    // 1500 / 15 = 100 and 1200 / 15 = 80 pixels.
    EXPECT_EQ(place->x, 100);
    EXPECT_EQ(place->y, 80);
    EXPECT_EQ(again.quitWith(session, window, QStringLiteral("b")), 0);              // the quit button's key
    // The position is written back in twips on this quit as well.
    EXPECT_EQ(setting(QStringLiteral("Win00Left")), "1500");
}

// As a menu's "Open with" starts it: the path is one argument, blanks and Japanese included.
TEST_F(ShellEndToEnd, OpenWithAPathOfBlanksAndJapanese)
{
    write(QStringLiteral("今夜の 台本 (1).txt"), "one\r\n");
    QuillcastProcess program(session, home(), {path(QStringLiteral("今夜の 台本 (1).txt"))});
    const QString controller = session.openController(30000);
    ASSERT_FALSE(controller.isEmpty());
    // The parentheses and dot are escaped because the title is matched as a regular expression.
    EXPECT_FALSE(session.waitForWindows(QStringLiteral("^今夜の 台本 \\(1\\)\\.txt$")).isEmpty())
        << "the display window carries the script's name";
    session.next(controller);
    // The script's CRLF line reaches the clipboard as "one\n".
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("one\n")), "one\n");
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// A script whose name looks like an option opens when "--" ends the options.
TEST_F(ShellEndToEnd, AScriptNamedLikeAnOptionOpensAfterDoubleDash)
{
    write(QStringLiteral("--x.txt"), "dash\r\n");
    // With "--" before it, the name is taken as a file rather than an option.
    QuillcastProcess program(session, home(), {QStringLiteral("--"), QStringLiteral("--x.txt")}, path(QString()));
    const QString controller = session.openController(30000);
    ASSERT_FALSE(controller.isEmpty());
    EXPECT_FALSE(session.waitForWindows(QStringLiteral("^--x\\.txt$")).isEmpty()) << "the display window carries the script's name";
    session.next(controller);
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("dash\n")), "dash\n");
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// At logout the desktop asks the program to end: it quits as its own quit does, settings kept.
TEST_F(ShellEndToEnd, TheSessionsEndQuitsInOrder)
{
    // A settings file holding only one key, so the remaining keys must be filled in at exit.
    write(QStringLiteral("QCST.INI"), "[QCST]\r\nShowTxtBreak=3\r\n");
    QuillcastProcess program(session, home());
    const QString controller = session.openController(30000);
    ASSERT_FALSE(controller.isEmpty());
    program.terminate();
    EXPECT_EQ(program.waitForExit(), 0);
    // 35 lines show the exit wrote every setting, not just the one it read.
    EXPECT_EQ(settingsLines().size(), 35) << "every setting written";
    EXPECT_EQ(setting(QStringLiteral("ShowTxtBreak")), "3");
}

TEST_F(ShellEndToEnd, ASecondCopyShowsItsMessageAndEnds)
{
    QuillcastProcess first(session, home());
    const QString mainWindow = waitForMainWindow();
    ASSERT_FALSE(mainWindow.isEmpty());

    QuillcastProcess second(session, home());
    QStringList windows;
    // Polls up to 100 times at 150 ms, about 15 s, until the second copy's message window also
    // matches the title.
    for (int i = 0; i < 100 && windows.size() < 2; ++i) {
        QThread::msleep(150);
        windows = session.windows(kMainTitle);
    }
    ASSERT_EQ(windows.size(), 2) << "no message from the second copy";
    // Removing the first copy's window leaves only the second copy's message window.
    windows.removeAll(mainWindow);
    EXPECT_EQ(second.quitWith(session, windows.first(), QStringLiteral("Return")), 0);
    EXPECT_TRUE(first.isRunning());
    EXPECT_TRUE(settingsLines().isEmpty());   // the second copy wrote nothing

    EXPECT_EQ(first.quitWith(session, mainWindow, QStringLiteral("Escape")), 0);
    EXPECT_FALSE(settingsLines().isEmpty());
}

TEST_F(ShellEndToEnd, ACopyThatWasKilledDoesNotBlockTheNext)
{
    {
        QuillcastProcess crashed(session, home());
        ASSERT_FALSE(waitForMainWindow().isEmpty());
        crashed.killHard();
    }
    QuillcastProcess next(session, home());
    const QString window = waitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    // The pause gives a wrongly shown "already running" message time to appear before the count.
    QThread::msleep(500);
    EXPECT_EQ(session.windows(kMainTitle).size(), 1);   // no "already running" message
    EXPECT_EQ(next.quitWith(session, window, QStringLiteral("Escape")), 0);
}

TEST_F(ShellEndToEnd, ABrokenSettingsFileIsReportedAndReplaced)
{
    // An out-of-range font size and a position that is not a number, followed by a 4 MiB line.
    QByteArray garbage = "[QCST]\r\nShowTxtFSize=99999\r\nWin00Left=\x81\x81\x81\r\n";
    garbage += QByteArray(4 * 1024 * 1024, 'x') + "\r\n";
    write(QStringLiteral("QCST.INI"), garbage);
    QuillcastProcess program(session, home());
    // The read-error message is titled QCST and is dismissed with Return before the main window is
    // awaited.
    const QStringList message = session.waitForWindows(QStringLiteral("^QCST$"), kStartTimeoutMs);
    ASSERT_FALSE(message.isEmpty()) << "no read-error message";
    session.key(message.first(), {QStringLiteral("Return")});
    const QString window = waitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(program.quitWith(session, window, QStringLiteral("Escape")), 0);
    EXPECT_EQ(settingsLines().size(), 35);
    // The out-of-range size comes back as 20 in the rewritten file.
    EXPECT_EQ(setting(QStringLiteral("ShowTxtFSize")), "20");
}

} // namespace
} // namespace qc::e2e
