#include "desktopprograms.h"
#include "showfolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qc::e2e {
namespace {

// A desktop session on the private display: a window manager (without one nothing can be
// minimised) and a tray host in the top right corner.
class DesktopSession : public DesktopPrograms {
public:
    explicit DesktopSession(const XSession& session) : DesktopPrograms(session)
    {
        startWindowManager();
        start(QStringLiteral("trayer"),
              {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
               QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
               QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("true")});
    }
};

class TrayEndToEnd : public ShowOnX {
protected:
    void SetUp() override
    {
        ShowOnX::SetUp();
        desktop = std::make_unique<DesktopSession>(session);
        panel = session.waitForWindows(QStringLiteral("^panel$")).value(0);
        ASSERT_FALSE(panel.isEmpty()) << "the tray host (trayer) did not start";
        write(QStringLiteral("QCST.INI"), "[QCST]\r\nTaskUse=1\r\nTaskRefresh=1\r\n");
        write(QStringLiteral("show.txt"), "one\r\n");
    }

    // Whether an icon is docked in the tray host: the host holds a window for each.
    bool iconInTray(int timeoutMs = 5000) const
    {
        QElapsedTimer clock;
        clock.start();
        do {
            const QString children =
                session.tool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), panel})
                    .value_or(QString());
            if (children.contains(QStringLiteral("22x22")))
                return true;
            QThread::msleep(200);
        } while (clock.elapsed() < timeoutMs);
        return false;
    }

    void clickIcon(const QString& button) const
    {
        session.tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                                                 QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("click"),
                                                 button});
    }

    std::unique_ptr<DesktopSession> desktop;
    QString panel;
};

TEST_F(TrayEndToEnd, MinimisingHidesInTheTrayAClickBringsBackAndTheMenuQuits)
{
    QuillcastProcess program(session, home(), {showPath()});
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(iconInTray()) << "no icon in the tray";

    session.tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), main});
    EXPECT_TRUE(session.waitUntilGone(QStringLiteral("^Quillcast$"))) << "the minimised window stayed";

    clickIcon(QStringLiteral("1"));
    EXPECT_FALSE(session.waitForWindows(QStringLiteral("^Quillcast$")).isEmpty()) << "a click did not bring it back";

    session.tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), main});
    ASSERT_TRUE(session.waitUntilGone(QStringLiteral("^Quillcast$")));
    // The menu opens under the mouse and takes the keys; on a busy machine it may open late,
    // so the choice is made again should the first one go nowhere.
    std::optional<int> exitStatus;
    for (int attempt = 0; attempt < 3 && !exitStatus; ++attempt) {
        clickIcon(QStringLiteral("3"));
        QThread::msleep(1000);
        session.tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"),
                                                 QStringLiteral("100"), QStringLiteral("Down"), QStringLiteral("Down"),
                                                 QStringLiteral("Return")});
        exitStatus = program.waitForExit(5000);
    }
    EXPECT_EQ(exitStatus, 0) << "終了 in the tray menu did not end the program";
    // Hidden in the tray when it quit: remembered as minimised, so it opens so next time.
    EXPECT_EQ(setting(QStringLiteral("Win00State")), "1");
    EXPECT_EQ(setting(QStringLiteral("TaskUse")), "1");
}

// Places in the settings dialog's client area, in pixels at 15 twips a pixel.
constexpr int kPauseTextX = 540;   // txtClipSpace
constexpr int kPauseTextY = 270;
constexpr int kSimpleUseX = 572;   // chkSimpleUse
constexpr int kSimpleUseY = 132;
constexpr int kOkX = 460;          // cmdSet
constexpr int kOkY = 320;

TEST_F(TrayEndToEnd, SettingsChangedInTheDialogRuleTheNextShowAndAreWrittenAtTheEnd)
{
    QuillcastProcess program(session, home(), {showPath()});
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());
    session.key(main, {QStringLiteral("v")});  // the settings button's key
    const QString dialog = session.waitForWindows(QStringLiteral("^環境設定 - Quillcast$")).value(0);
    ASSERT_FALSE(dialog.isEmpty());

    session.click(dialog, kPauseTextX, kPauseTextY);
    session.key(dialog, {QStringLiteral("ctrl+a")});
    session.type(dialog, QStringLiteral(";;;"));
    session.click(dialog, kSimpleUseX, kSimpleUseY);
    session.click(dialog, kOkX, kOkY);
    ASSERT_TRUE(session.waitUntilGone(QStringLiteral("^環境設定 - Quillcast$"))) << "OK did not close the dialog";

    const QString back = session.waitForWindows(QStringLiteral("^Quillcast$")).value(0);
    ASSERT_FALSE(back.isEmpty()) << "the main window did not come back";
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    const std::optional<Geometry> place = session.geometry(controller);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->width, 5295 / 15) << "not the simple controller";

    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
    EXPECT_EQ(setting(QStringLiteral("ShowTxtClipSpace")), ";;;");
    EXPECT_EQ(setting(QStringLiteral("ShowTxtSimpleUse")), "1");
}

} // namespace
} // namespace qc::e2e
