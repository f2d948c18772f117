/*
 * Exercises WindowManager over a real WindowRegistry and a fake loader whose log records each
 * load, show, hide, restore, move and close by window name. The tests pin down the show-state
 * records kept for sub displays and the music panel, the handler told of sub display changes,
 * which operator window counts as the front one, and the order in which groups of windows are
 * hidden, closed or moved. A separate table checks how a window state is read from text.
 */
#include "windows/placedwindowview.h"
#include "windows/windowmanager.h"
#include "windows/windowregistry.h"

#include "doubles/defaultsettings.h"
#include "doubles/fakescreen.h"
#include "doubles/fakewindows.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// Fields are built in declaration order; the manager is constructed last, from the loader-backed
// registry, the records, the settings and a 15360 by 11520 screen.
class WindowManagerTest : public ::testing::Test {
protected:
    // Returns the log so far and empties it, so each expectation compares only the calls made
    // since the previous take.
    QStringList takeLog()
    {
        QStringList log = loader.log;
        loader.log.clear();
        return log;
    }

    test::FakeWindowLoader loader;
    WindowRegistry registry{loader};
    ShowStateRecords records;
    Settings settings = test::defaultSettings();
    test::FakeScreen screen{15360, 11520};
    WindowManager manager{registry, records, settings, screen};
};

TEST_F(WindowManagerTest, RecordedShowStatesFollowTheirTable)
{
    manager.showSubDisplay(0);                  // never loaded: nothing
    EXPECT_EQ(records.subShowState[0], ShowState::NotLoaded);
    EXPECT_FALSE(registry.isLoaded("frmSb00"));

    manager.loadSubDisplay(0);
    EXPECT_EQ(records.subShowState[0], ShowState::LoadedHidden);
    EXPECT_FALSE(loader.visible.contains("frmSb00"));
    manager.loadSubDisplay(0);                  // already loaded: unchanged
    EXPECT_EQ(takeLog(), QStringList({"frmSb00.load"}));

    manager.hideSubDisplay(0);                  // not shown: unchanged
    EXPECT_EQ(records.subShowState[0], ShowState::LoadedHidden);
    manager.showSubDisplay(0);
    manager.showSubDisplay(0);                  // shown again and brought to the front
    EXPECT_EQ(records.subShowState[0], ShowState::Shown);
    // Unlike the record, the log keeps every show call.
    EXPECT_EQ(takeLog(), QStringList({"frmSb00.show", "frmSb00.show"}));

    manager.hideSubDisplay(0);
    EXPECT_EQ(records.subShowState[0], ShowState::LoadedHidden);
    EXPECT_FALSE(loader.visible.contains("frmSb00"));

    // Unloading sets the record back to NotLoaded and removes the window from the registry.
    manager.unloadSubDisplay(0);
    EXPECT_EQ(records.subShowState[0], ShowState::NotLoaded);
    EXPECT_FALSE(registry.isLoaded("frmSb00"));
}

// Whoever shows a sub display elsewhere is told of every change of its record, however it
// came about (a script, the operator's close box, the end of a run), and only of changes;
// suspending for a while changes no record.
TEST_F(WindowManagerTest, EveryChangeOfASubDisplaysRecordIsTold)
{
    QList<std::array<ShowState, kSubDisplayCount>> told;
    // The handler copies the whole record array at each call, so the list shows every sub
    // display's state at that moment.
    manager.setSubDisplayHandler([&] { told << records.subShowState; });
    manager.loadSubDisplay(1);
    manager.loadSubDisplay(1);
    manager.showSubDisplay(1);
    // A second show leaves the record Shown, so nothing is told.
    manager.showSubDisplay(1);
    // Suspending and resuming change no record, so neither is told.
    manager.suspendSubDisplays();
    manager.resumeSubDisplays();
    manager.hideSubDisplay(1);
    manager.showSubDisplay(1);
    manager.subDisplayClosed(1);
    // Loading another sub display tells again; sub display 1 is still NotLoaded in that copy.
    manager.loadSubDisplay(4);
    manager.unloadScriptWindows();
    QList<ShowState> one;
    for (const auto& states : told)
        one << states[1];
    // Seven calls: the load, show, hide, show and close of sub display 1, then the load of sub
    // display 4 and the end of the run.
    EXPECT_EQ(one, QList<ShowState>({ShowState::LoadedHidden, ShowState::Shown, ShowState::LoadedHidden,
                                     ShowState::Shown, ShowState::NotLoaded, ShowState::NotLoaded,
                                     ShowState::NotLoaded}));
    ASSERT_EQ(told.size(), 7);
    EXPECT_EQ(told[5][4], ShowState::LoadedHidden);
    EXPECT_EQ(told[6][4], ShowState::NotLoaded) << "the run's end closing it";
}

TEST_F(WindowManagerTest, MusicPanelStatesLikewise)
{
    manager.loadMusicPanel();
    manager.showMusicPanel();
    EXPECT_EQ(records.panelShowState, ShowState::Shown);
    EXPECT_EQ(manager.panelShowState(), ShowState::Shown);
    manager.hideMusicPanel();
    EXPECT_EQ(manager.panelShowState(), ShowState::LoadedHidden);
    manager.unloadMusicPanel();
    EXPECT_EQ(manager.panelShowState(), ShowState::NotLoaded);
    EXPECT_EQ(takeLog(), QStringList({"frmMu00.load", "frmMu00.show", "frmMu00.hide", "frmMu00.close"}));
}

TEST_F(WindowManagerTest, SuspendAndResumeKeepTheRecords)
{
    for (int id : {0, 2, 3}) {
        manager.loadSubDisplay(id);
        manager.showSubDisplay(id);
    }
    manager.hideSubDisplay(2);               // hidden by a script: stays hidden on resume
    manager.loadMusicPanel();
    manager.showMusicPanel();
    takeLog();

    manager.suspendMusicPanel();
    manager.suspendSubDisplays();
    // Suspending hides the music panel, then only the sub displays recorded Shown, lowest id
    // first: sub display 2 is LoadedHidden and is skipped, and the records still say Shown.
    EXPECT_EQ(takeLog(), QStringList({"frmMu00.hide", "frmSb00.hide", "frmSb03.hide"}));
    EXPECT_EQ(records.subShowState[0], ShowState::Shown);
    EXPECT_EQ(records.panelShowState, ShowState::Shown);

    manager.resumeMusicPanel();
    manager.resumeSubDisplays();
    // Resuming shows the same windows in the same order, leaving sub display 2 hidden.
    EXPECT_EQ(takeLog(), QStringList({"frmMu00.show", "frmSb00.show", "frmSb03.show"}));
}

TEST_F(WindowManagerTest, FrontWindowFollowsTheOperatorWindows)
{
    EXPECT_EQ(manager.frontWindow(), FrontWindow::None);
    manager.openMainWindow();
    EXPECT_EQ(manager.frontWindow(), FrontWindow::Main);
    manager.openController(ControllerKind::Full);
    EXPECT_EQ(manager.frontWindow(), FrontWindow::Controller);
    manager.openSettingsDialog();
    EXPECT_EQ(manager.frontWindow(), FrontWindow::SettingsDialog);
    manager.openAboutDialog();
    // The about dialog leaves no front window; restoring the main window makes it the front one
    // again.
    EXPECT_EQ(manager.frontWindow(), FrontWindow::None);
    manager.restoreMainWindow();
    EXPECT_EQ(manager.frontWindow(), FrontWindow::Main);
    manager.openDisplayWindow();              // not an operator window: no change
    EXPECT_EQ(manager.frontWindow(), FrontWindow::Main);
    // Closing the main window leaves no front window, even though the display window is still
    // open.
    manager.closeMainWindow();
    EXPECT_EQ(manager.frontWindow(), FrontWindow::None);
}

TEST_F(WindowManagerTest, RestoringLoadsWhatIsNotLoaded)
{
    manager.restoreDisplayWindow();
    // Restoring a window that is not loaded loads it first, then restores and shows it.
    EXPECT_EQ(takeLog(), QStringList({"frmMi02.load", "frmMi02.restore", "frmMi02.show"}));
    manager.hideDisplayWindow();
    manager.closeDisplayWindow();
    manager.hideDisplayWindow();              // hiding what is not loaded loads nothing
    // After the close, the second hide logs nothing.
    EXPECT_EQ(takeLog(), QStringList({"frmMi02.hide", "frmMi02.close"}));
}

TEST_F(WindowManagerTest, TheControllerInUseFollowsTheSetting)
{
    // Before the setting is changed the full controller frmMi01 is restored; with ShowTxtSimpleUse
    // at 1 it is the simple one, frmMi01a.
    manager.restoreController();
    EXPECT_TRUE(registry.isLoaded("frmMi01"));
    settings.setInteger(SettingKey::ShowTxtSimpleUse, 1);
    manager.restoreController();
    EXPECT_TRUE(registry.isLoaded("frmMi01a"));
    // isControllerLoaded is true while either kind is loaded, and false only after both are
    // closed.
    EXPECT_TRUE(manager.isControllerLoaded());
    manager.closeController(ControllerKind::Full);
    manager.closeController(ControllerKind::Simple);
    EXPECT_FALSE(manager.isControllerLoaded());
}

TEST_F(WindowManagerTest, OperatorWindowsForTheFirstRunMeasurement)
{
    // All four operator windows load without being shown, and unload in the same order, leaving
    // the registry empty.
    manager.loadOperatorWindows();
    EXPECT_TRUE(loader.visible.isEmpty());
    manager.unloadOperatorWindows();
    EXPECT_EQ(takeLog(), QStringList({"frmMi00.load", "frmMi01.load", "frmMi02.load", "frmMi03.load",
                                      "frmMi00.close", "frmMi01.close", "frmMi02.close", "frmMi03.close"}));
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(WindowManagerTest, KeepOnScreenMovesWithoutResizing)
{
    // The window starts past the right edge (15000 + 2000 > 15360) and 40 above the top;
    // keepOnScreen moves it to left 15360 - 2000 = 13360 and top 0, keeping its size.
    loader.rects["frmMi02"] = {15000, -40, 2000, 1500};
    manager.openDisplayWindow();
    manager.keepOnScreen("frmMi02");
    EXPECT_EQ(loader.rects["frmMi02"].left, 13360);
    EXPECT_EQ(loader.rects["frmMi02"].top, 0);
    EXPECT_EQ(loader.rects["frmMi02"].width, 2000);
}

TEST_F(WindowManagerTest, BringAllIntoViewTouchesOnlyLoadedWindowsInOrder)
{
    // Each rect runs past the right edge; every move lands at 15360 - 1000 = 14360, with the top
    // unchanged at 100.
    for (const char* name : {"frmSb01", "frmSb04", "frmMi02", "frmMi01"})
        loader.rects[name] = {16000, 100, 1000, 1000};
    manager.loadSubDisplay(1);
    manager.loadSubDisplay(4);
    manager.openDisplayWindow();
    manager.openController(ControllerKind::Full);
    takeLog();
    // Only the four loaded windows move, in the logged order: sub displays from the highest id
    // down, then the display window, then frmMi01, the window named in the call.
    manager.bringAllIntoView("frmMi01");
    EXPECT_EQ(takeLog(), QStringList({"frmSb04.move 14360 100", "frmSb01.move 14360 100",
                                      "frmMi02.move 14360 100", "frmMi01.move 14360 100"}));
}

TEST_F(WindowManagerTest, UnloadByNameIsExactAndBounded)
{
    manager.openDisplayWindow();
    // None of these names matches a loaded window exactly: empty, differing in case, or 31
    // characters long; the display window stays loaded.
    registry.unloadByName("");
    registry.unloadByName("FRMMI02");
    registry.unloadByName(QString(31, u'x'));
    EXPECT_TRUE(registry.isLoaded("frmMi02"));
    registry.unloadByName("frmMi02");
    EXPECT_FALSE(registry.isLoaded("frmMi02"));
}

TEST_F(WindowManagerTest, AWindowClosingItsPartnerIsNotClosedTwice)
{
    // The controller closes the display window, whose closing closes the controller again.
    loader.onClose["frmMi01"] = [&] {
        EXPECT_TRUE(manager.isControllerLoaded());   // its closing is under way
        manager.closeDisplayWindow();
    };
    loader.onClose["frmMi02"] = [&] { manager.closeController(ControllerKind::Full); };
    manager.openController(ControllerKind::Full);
    manager.openDisplayWindow();
    takeLog();
    manager.closeController(ControllerKind::Full);
    // frmMi01 is closed once: the nested closeController call from the display window's close does
    // not close it a second time.
    EXPECT_EQ(takeLog(), QStringList({"frmMi01.close", "frmMi02.close"}));
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(WindowManagerTest, UnknownWindowsAreNotLoaded)
{
    // The loader refuses frmMf00, so loading the music engine leaves it unregistered.
    loader.unknown.insert("frmMf00");
    manager.loadMusicEngine();
    EXPECT_FALSE(registry.isLoaded("frmMf00"));
    manager.unloadMusicEngine();
}

} // namespace
} // namespace qc

namespace qc {
namespace {

// windowStateOfText reads the text as a number: a leading space or the form 1.0 still gives
// Minimized, and empty, non-numeric or out-of-range values such as 3 or 99999 give Normal.
TEST(WindowStateText, ReadAsANumber)
{
    const struct {
        const char* text;
        WindowState state;
    } cases[] = {
        {"0", WindowState::Normal},    {"1", WindowState::Minimized}, {" 1", WindowState::Minimized},
        {"1.0", WindowState::Minimized}, {"2", WindowState::Maximized}, {"3", WindowState::Normal},
        {"", WindowState::Normal},     {"x", WindowState::Normal},    {"99999", WindowState::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowStateOfText(QString::fromUtf8(c.text)), c.state) << c.text;
}

} // namespace
} // namespace qc

namespace qc {
namespace {

// Unlike suspending, hiding the script windows goes music panel first, then sub displays from the
// highest id down, and sets their records to LoadedHidden; unloading follows the same order and
// sets them to NotLoaded.
TEST_F(WindowManagerTest, ScriptWindowsGoMusicPanelFirstThenTheLastSubDisplayFirst)
{
    for (int id : {0, 3}) {
        manager.loadSubDisplay(id);
        manager.showSubDisplay(id);
    }
    manager.loadMusicPanel();
    manager.showMusicPanel();
    takeLog();

    manager.hideScriptWindows();
    EXPECT_EQ(takeLog(), QStringList({"frmMu00.hide", "frmSb03.hide", "frmSb00.hide"}));
    EXPECT_EQ(manager.subShowState(3), ShowState::LoadedHidden);
    EXPECT_EQ(manager.panelShowState(), ShowState::LoadedHidden);

    manager.unloadScriptWindows();
    EXPECT_EQ(takeLog(), QStringList({"frmMu00.close", "frmSb03.close", "frmSb00.close"}));
    EXPECT_EQ(manager.subShowState(0), ShowState::NotLoaded);
    EXPECT_EQ(manager.panelShowState(), ShowState::NotLoaded);
}

} // namespace
} // namespace qc
