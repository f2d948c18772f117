/*
 * Drives the tray's message and menu handlers through a TrayRig and checks, in the fake loader's
 * log and the rig's flags, which operator window is restored, shown or closed for each mouse
 * message and menu entry. The fixture leaves the main window open and marked hidden in the tray;
 * the parameterised quit cases open a different front window before choosing Quit, to check the
 * closing order.
 */
#include "tray/trayrig.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using test::TrayRig;

// The tray in use with the refresh mode, the main window open and then minimised into the
// tray.
class TrayClicks : public ::testing::Test {
protected:
    TrayClicks()
    {
        // Tray use on with refresh mode 1, and the task timers started, so a click has a running
        // wait to shorten.
        rig.useTray(1);
        rig.taskTimers.start();
        rig.windows.openMainWindow();
        rig.flags.hiddenToTray = true;
        // Cleared last so each test's log holds only the calls it causes, not the main window's
        // opening.
        rig.loader.log.clear();
    }

    const QStringList& windowLog() const { return rig.loader.log; }

    TrayRig rig;
};

TEST_F(TrayClicks, ALeftClickBringsBackTheFrontWindowAndShortensTheTaskWait)
{
    // 513 is the message these tests treat as a left click: it restores and shows the front
    // window, clears hiddenToTray and leaves one minute on the task timers.
    rig.messages.onMessage(513);
    EXPECT_EQ(windowLog(), QStringList({"frmMi00.restore", "frmMi00.show"}));
    EXPECT_FALSE(rig.flags.hiddenToTray);
    EXPECT_EQ(rig.taskTimers.minutesLeft(), 1);
}

TEST_F(TrayClicks, OtherMouseMessagesDoNothing)
{
    for (const int message : {512, 514, 515, 517, 0})
        rig.messages.onMessage(message);
    EXPECT_TRUE(windowLog().isEmpty());
    EXPECT_FALSE(rig.tray.calls.contains("menu"));
    EXPECT_TRUE(rig.flags.hiddenToTray);
}

TEST_F(TrayClicks, ARightClickOffersTheMenuOnlyWhileAWindowIsHiddenInTheTray)
{
    rig.messages.onMessage(516);
    // 516 shows the menu once; with hiddenToTray cleared the same message shows none, so the count
    // stays at 1.
    EXPECT_EQ(rig.tray.calls.filter(QStringLiteral("menu")).size(), 1);
    rig.flags.hiddenToTray = false;
    rig.messages.onMessage(516);
    EXPECT_EQ(rig.tray.calls.filter(QStringLiteral("menu")).size(), 1);
}

TEST_F(TrayClicks, NothingActsWhileTheMainWindowIsAwayForADialog)
{
    // trayLocked blocks both the left-click restore and the right-click menu.
    rig.flags.trayLocked = true;
    rig.messages.onMessage(513);
    rig.messages.onMessage(516);
    EXPECT_TRUE(windowLog().isEmpty());
    EXPECT_FALSE(rig.tray.calls.contains("menu"));
}

TEST_F(TrayClicks, ShowFromTheMenuRestoresTheSettingsDialogWhenItIsInFront)
{
    rig.windows.openSettingsDialog();
    rig.loader.log.clear();
    rig.messages.onMenu(TrayMenuEntry::Show);
    EXPECT_EQ(windowLog(), QStringList({"frmMi03.restore", "frmMi03.show"}));
    EXPECT_FALSE(rig.flags.hiddenToTray);
}

// Quitting closes the front window while it still counts as hidden in the tray, so it is
// remembered as minimised; then the main window, whose closing ends the program.
struct QuitCase {
    const char* name;
    bool simpleController;
    QStringList windowLog;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuitFromTray : public TrayClicks, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitFromTray, ClosesTheFrontWindowThenTheMainWindow)
{
    const QuitCase& c = GetParam();
    rig.settings.setInteger(SettingKey::ShowTxtSimpleUse, c.simpleController ? 1 : 0);
    // The front window is the name before the dot in the first expected log entry; frmMi00 matches
    // no branch because the fixture already opened the main window.
    const QString front = c.windowLog.value(0).section(u'.', 0, 0);
    if (front == u"frmMi03")
        rig.windows.openSettingsDialog();
    else if (front == u"frmMi01")
        rig.windows.openController(ControllerKind::Full);
    else if (front == u"frmMi01a")
        rig.windows.openController(ControllerKind::Simple);
    bool hiddenWhileClosing = false;
    // Records hiddenToTray at the moment the front window closes; the test requires it to be still
    // true then.
    rig.loader.onClose[front] = [&] { hiddenWhileClosing = rig.flags.hiddenToTray; };
    rig.loader.log.clear();

    rig.messages.onMenu(TrayMenuEntry::Quit);
    EXPECT_TRUE(rig.flags.quitting);
    EXPECT_EQ(windowLog(), c.windowLog);
    EXPECT_TRUE(hiddenWhileClosing);
}

INSTANTIATE_TEST_SUITE_P(
    FrontWindows, QuitFromTray,
    ::testing::Values(
        QuitCase{"MainWindow", false, {"frmMi00.restore", "frmMi00.show", "frmMi00.close"}},
        QuitCase{"Controller", false, {"frmMi01.restore", "frmMi01.show", "frmMi01.close", "frmMi00.close"}},
        QuitCase{"SimpleController", true, {"frmMi01a.restore", "frmMi01a.show", "frmMi01a.close", "frmMi00.close"}},
        QuitCase{"SettingsDialog", false, {"frmMi03.restore", "frmMi03.show", "frmMi03.close", "frmMi00.close"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayClicks, WithoutAFrontWindowNothingIsRestoredOrClosed)
{
    rig.windows.closeMainWindow();  // the front window is none
    rig.loader.log.clear();
    rig.messages.onMessage(513);
    // Neither the click nor Quit touches any window, and hiddenToTray stays set.
    rig.messages.onMenu(TrayMenuEntry::Quit);
    EXPECT_TRUE(windowLog().isEmpty());
    EXPECT_TRUE(rig.flags.hiddenToTray);
}

} // namespace
} // namespace qc
