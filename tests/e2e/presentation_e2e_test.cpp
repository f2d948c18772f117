/*
 * Runs the real program against a show script on the X display, and checks what the audience and
 * the operator get. Each step's clipboard text, the jump box, the display's colours and the window
 * places saved at the end are all checked. The fixture writes show.txt and QCST.INI before every
 * test, so each test starts from the same script and look. Keys and clicks go through session, and
 * each step is confirmed by waiting for its clipboard text.
 */
#include "showfolder.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace qc::e2e {
namespace {

const QByteArray kScript = "'qc-title E2E Show\r\n"
                           "'qc-header Starting soon\r\n"
                           "First step\r\n"
                           "second line\r\n"
                           "\r\n"
                           "Second step@clpspc@end\r\n"
                           "\r\n"
                           "(chat)@clpsnd@Third step\r\n"
                           "\r\n"
                           "Jump target\r\n";

// A whole show from outside: the show button, stepping with the keys, the clipboard after
// each step, the jump box, the display's look, and the places written at the end.
class PresentationEndToEnd : public ShowOnX {
protected:
    void SetUp() override
    {
        ShowOnX::SetUp();
        write("show.txt", kScript);
        // Colours are RRGGBB without '#'; the colourShare checks further down look for exactly
        // these two values.
        write("QCST.INI", "[QCST]\r\nShowTxtFColor=FFFF00\r\nShowTxtBColor=203060\r\nShowTxtFSize=28\r\n");
    }

};

TEST_F(PresentationEndToEnd, AShowFromStartToEnd)
{
    QuillcastProcess program(session, home(), {showPath()});
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());
    session.key(main, {QStringLiteral("c")});   // the show button's key

    const QString controller = session.waitForWindows(QStringLiteral("^操作 - Quillcast$")).value(0);
    const QString display = session.waitForWindows(QStringLiteral("^E2E Show$")).value(0);
    ASSERT_FALSE(controller.isEmpty());
    ASSERT_FALSE(display.isEmpty());
    EXPECT_TRUE(session.windows(QStringLiteral("^Quillcast$")).isEmpty());   // the main window stepped aside

    // One step's lines reach the clipboard joined by \n, each ending in \n.
    const QString steps[] = {"First step\nsecond line\n", "Second step,,,,,end\n", "(chat)Third step\n"};
    for (const QString& expected : steps) {
        session.key(controller, {QStringLiteral("c")});
        EXPECT_EQ(session.waitForClipboard(expected), expected);
        QThread::msleep(600);   // beyond the button wait
    }

    // x steps back: after the third step the clipboard holds the second step again.
    session.key(controller, {QStringLiteral("x")});
    EXPECT_EQ(session.waitForClipboard(steps[1]), steps[1]);
    QThread::msleep(600);

    // Type a line number into the jump box, then Next.
    session.click(controller, 4560 / 15 + 20, 360 / 15 + 12);
    session.type(controller, QStringLiteral("10"));
    session.key(controller, {QStringLiteral("c")});
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("Jump target\n")), "Jump target\n");

    // The step in the configured colours: yellow text on deep blue.
    const std::optional<Geometry> shown = session.geometry(display);
    ASSERT_TRUE(shown);
    // The top half of the display's inside, inset from its edges. At least half of it must be
    // background, and 0.1% text colour is enough, so thin glyphs still pass.
    const QRect textArea(10, 10, shown->width - 40, shown->height / 2);
    EXPECT_GT(session.colourShare(display, textArea, QStringLiteral("#203060")), 0.5);
    EXPECT_GT(session.colourShare(display, textArea, QStringLiteral("#FFFF00")), 0.001);

    // Read before quitting: the windows are gone once the program ends.
    const std::optional<Geometry> controlled = session.geometry(controller);
    ASSERT_TRUE(controlled);
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
    // Places are saved in twips, 15 to a pixel, so a controller at x = 100 is saved as
    // Win01Left=1500. Win01 is the controller, and Win02 is the display with its size.
    EXPECT_EQ(setting(QStringLiteral("Win01Left")), QString::number(controlled->x * 15));
    EXPECT_EQ(setting(QStringLiteral("Win01Top")), QString::number(controlled->y * 15));
    EXPECT_EQ(setting(QStringLiteral("Win02Left")), QString::number(shown->x * 15));
    EXPECT_EQ(setting(QStringLiteral("Win02Top")), QString::number(shown->y * 15));
    EXPECT_EQ(setting(QStringLiteral("Win02Width")), QString::number(shown->width * 15));
    EXPECT_EQ(setting(QStringLiteral("Win02Height")), QString::number(shown->height * 15));
}

// Another program takes the clipboard and dies holding it: the next step still reaches the
// clipboard, and the step after that too.
TEST_F(PresentationEndToEnd, AClipboardOwnerThatDiedDoesNotStopTheSteps)
{
    QuillcastProcess program(session, home(), {showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    session.next(controller);
    ASSERT_EQ(session.waitForClipboard("First step\nsecond line\n"), "First step\nsecond line\n");

    QProcess other;
    other.setProcessEnvironment(session.environment());
    // -quiet keeps xclip in the foreground, so this process owns the clipboard until it is killed.
    other.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-quiet")});
    ASSERT_TRUE(other.waitForStarted());
    other.write("taken by another program");
    other.waitForBytesWritten();
    other.closeWriteChannel();
    // Confirms the other program really owns the clipboard before it dies.
    EXPECT_EQ(session.waitForClipboard(QStringLiteral("taken by another program")), "taken by another program");
    other.kill();
    other.waitForFinished();

    // Steps go on from the second one, because the first was taken before the other program took
    // the clipboard.
    for (const QString expected : {"Second step,,,,,end\n", "(chat)Third step\n"}) {
        session.key(controller, {QStringLiteral("c")});
        EXPECT_EQ(session.waitForClipboard(expected), expected);
        QThread::msleep(600);
    }
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

TEST_F(PresentationEndToEnd, CancelGoesBackToTheMainWindow)
{
    QuillcastProcess program(session, home(), {showPath()});
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());
    session.key(main, {QStringLiteral("c")});
    const QString controller = session.waitForWindows(QStringLiteral("^操作 - Quillcast$")).value(0);
    ASSERT_FALSE(controller.isEmpty());
    // b cancels the show: the controller and the display close, the main window comes back, and
    // the program keeps running.
    session.key(controller, {QStringLiteral("b")});
    const QString back = session.waitForWindows(QStringLiteral("^Quillcast$")).value(0);
    EXPECT_FALSE(back.isEmpty());
    EXPECT_TRUE(session.windows(QStringLiteral("^E2E Show$")).isEmpty());
    EXPECT_TRUE(program.isRunning());
    EXPECT_EQ(program.quitWith(session, back, QStringLiteral("Escape")), 0);
}

} // namespace
} // namespace qc::e2e
