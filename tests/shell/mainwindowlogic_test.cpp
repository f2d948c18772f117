/*
 * Tests for MainWindowLogic, driven through a fake main window view and a ShellRig that supplies
 * the settings, flags, screen, files, dialogs, loader, script, shell and message doubles. Each
 * test calls the logic's handlers in the order a window would: onLoad first, then input such as
 * onResize, onKeyPress or a drop, then onQueryUnload and onUnload. It then checks what the view,
 * the settings store and the shared flags hold. Settings are kept as text, so the expectations
 * compare strings such as "1" and "3000".
 */
#include "presentation/voicesoftware.h"
#include "script/script.h"
#include "shell/mainwindowlogic.h"
#include "windows/windowflags.h"
#include "windows/windowmanager.h"
#include "windows/windowregistry.h"

#include "doubles/defaultsettings.h"
#include "doubles/fakeplacedview.h"
#include "doubles/fakefiles.h"
#include "doubles/fakescreen.h"
#include "doubles/fakeservices.h"
#include "doubles/fakewindows.h"
#include "doubles/recordingmessagebox.h"
#include "doubles/shellrig.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using K = SettingKey;

// Records the last totals line and the last focused button so tests can read back what the logic
// asked of the window; the window itself starts at the origin, 5490 wide and 3195 high.
class FakeMainWindowView : public test::FakeFixedView<MainWindowView> {
public:
    FakeMainWindowView() : FakeFixedView({0, 0, 5490, 3195}, false) {}
    void showScriptTotals(int lineCount, const QString& fileName) override
    {
        // The count and the name are joined by one space, so an empty script with no file reads "0
        // ".
        totals = QStringLiteral("%1 %2").arg(lineCount).arg(fileName);
    }
    void focusButton(MainButton button) override { focused = button; }

    QString totals;
    // Stays empty until the logic focuses a button, so a test can tell "never focused" apart from
    // any button.
    std::optional<MainButton> focused;
};

class MainWindowTest : public ::testing::Test, protected test::ShellRig {
protected:
    FakeMainWindowView view;
    // Declared after view so that view is built first; the logic is handed the view at
    // construction.
    MainWindowLogic logic{view, mainParts(), mainServices()};
};

TEST_F(MainWindowTest, OpensWhereItWasKeptOnTheScreen)
{
    // A left of 14000 would push the 5490-wide window past the screen and a top of -20 is above
    // it; onLoad pulls them back to 15360 - 5490 = 9870 and 0, and the stored state "1" comes back
    // as Minimized.
    settings.setText(K::Win00Left, "14000");
    settings.setText(K::Win00Top, "-20");
    settings.setText(K::Win00State, "1");
    logic.onLoad();
    EXPECT_EQ(view.place.left, 15360 - 5490);
    EXPECT_EQ(view.place.top, 0);
    EXPECT_EQ(view.state, WindowState::Minimized);
    // No script has been read yet, so the totals show zero lines and an empty name.
    EXPECT_EQ(view.totals, "0 ");
    EXPECT_TRUE(view.visible);                       // no script: shown with the read button focused
    EXPECT_EQ(view.focused, MainButton::Read);
}

TEST_F(MainWindowTest, HandlersDoNothingWhileMeasuring)
{
    // With firstRun set, all three handlers return without showing the window, counting a shutdown
    // or writing the state, which keeps its "0".
    flags.firstRun = true;
    logic.onLoad();
    logic.onQueryUnload();
    logic.onUnload();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(shutdowns, 0);
    EXPECT_EQ(settings.text(K::Win00State), "0");
}

TEST_F(MainWindowTest, ClosingRecordsStateAndPlace)
{
    logic.onLoad();
    view.moveTo(3000, 2000);
    view.state = WindowState::Minimized;
    // Closing writes Minimized as "1" and the current place, then puts the window back to Normal
    // and hides it; the shutdown is counted only by onUnload.
    logic.onQueryUnload();
    EXPECT_EQ(settings.text(K::Win00State), "1");
    EXPECT_EQ(settings.text(K::Win00Left), "3000");
    EXPECT_EQ(settings.text(K::Win00Top), "2000");
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_FALSE(view.visible);
    logic.onUnload();
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainWindowTest, ACornerPlaceKeepsThePlaceItOpenedAt)
{
    settings.setText(K::Win00Left, "4000");
    settings.setText(K::Win00Top, "3000");
    logic.onLoad();
    // A place at (-100, 0) is not recorded, so the 4000 and 3000 read at load are what the
    // settings hold afterwards.
    view.moveTo(-100, 0);
    logic.onQueryUnload();
    EXPECT_EQ(settings.text(K::Win00Left), "4000");
    EXPECT_EQ(settings.text(K::Win00Top), "3000");
}

// On a desktop that cannot tell where windows are, the remembered place stays as it was.
TEST_F(MainWindowTest, WherePlacesCannotBeReadTheRememberedPlaceStays)
{
    screen.placesWorkHere = false;
    settings.setText(K::Win00Left, "4000");
    settings.setText(K::Win00Top, "3000");
    logic.onLoad();
    view.moveTo(2500, 1500);   // whatever the window system answers
    logic.onQueryUnload();
    EXPECT_EQ(settings.text(K::Win00Left), "4000");
    EXPECT_EQ(settings.text(K::Win00Top), "3000");
}

TEST_F(MainWindowTest, HiddenInTheTrayIsRememberedAsMinimised)
{
    logic.onLoad();
    // The tray flag is set after load; closing still stores the state as "1", the same as
    // Minimized.
    flags.hiddenToTray = true;
    logic.onQueryUnload();
    EXPECT_EQ(settings.text(K::Win00State), "1");
}

TEST_F(MainWindowTest, ResizingSnapsBackAndMinimisingUsesTheTrayOnlyWhenThere)
{
    logic.onLoad();
    // Each resize in the normal state asks the view to keep its size once, and a maximised window
    // is first put back to Normal, so the counter reads 1 and then 2.
    logic.onResize();
    EXPECT_EQ(view.sizeKept, 1);
    view.state = WindowState::Maximized;
    logic.onResize();
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_EQ(view.sizeKept, 2);

    // TaskUse 1 asks for minimising to the tray, but the window is hidden only once trayIconAdded
    // is true; before that, it stays visible and hiddenToTray stays false.
    settings.setInteger(K::TaskUse, 1);
    view.visible = true;
    view.state = WindowState::Minimized;
    logic.onResize();
    EXPECT_TRUE(view.visible);                   // no tray icon: it stays minimised, never lost
    EXPECT_FALSE(flags.hiddenToTray);
    flags.trayIconAdded = true;
    logic.onResize();
    EXPECT_FALSE(view.visible);
    EXPECT_TRUE(flags.hiddenToTray);
}

TEST_F(MainWindowTest, EscQuitsTheProgram)
{
    windows.openMainWindow();
    // The loader's close of frmMi00 runs the same unload pair a real close would, so Esc can be
    // followed all the way through to the shutdown count.
    loader.onClose["frmMi00"] = [this] { logic.onQueryUnload(); logic.onUnload(); };
    EXPECT_TRUE(logic.onKeyPress(QChar(27)));
    EXPECT_TRUE(flags.quitting);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(logic.onKeyPress(u'q'));
}

TEST_F(MainWindowTest, ReadingAScriptMovesTheDialogFolder)
{
    files.put("/shows/fri/run.txt", {"a", "b"});
    dialogs.fileAnswers.push_back(QStringLiteral("/shows/fri/run.txt"));
    // 'X' opens the read dialog, which the fake answers with the queued path; asked records the
    // file filter together with the starting folder /prog/.
    EXPECT_TRUE(logic.onKeyPress(u'X'));
    EXPECT_EQ(dialogs.asked, QStringList({"ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|すべて(*.*)|*.*@/prog/"}));
    EXPECT_EQ(script.content().lineCount(), 2);
    // The dialog folder becomes the chosen file's folder, keeping its trailing slash.
    EXPECT_EQ(settings.text(K::InitDir), "/shows/fri/");
    EXPECT_EQ(view.totals, "2 run.txt");
    EXPECT_TRUE(view.visible);
    // With a script loaded, focus moves from Read to Show, and the tray lock taken for the dialog
    // is released.
    EXPECT_EQ(view.focused, MainButton::Show);
    EXPECT_FALSE(flags.trayLocked);
}

TEST_F(MainWindowTest, ACancelledDialogChangesNothing)
{
    files.put("/shows/a.txt", {"a"});
    script.setLocation(ScriptLocation::ofPath("/shows/a.txt"));
    script.load();
    // No answer is queued, so the dialog counts as cancelled; the loaded script keeps its one line
    // and the window is shown again.
    logic.read();
    EXPECT_EQ(script.content().lineCount(), 1);
    EXPECT_TRUE(view.visible);
    EXPECT_FALSE(flags.trayLocked);
}

TEST_F(MainWindowTest, DroppedFilesLoadTheFirstTextFile)
{
    files.put("/d/two.TXT", {"x", "y", "z"});
    // Names are tried in order and the extension is matched without regard to case: pic.png is
    // skipped, two.TXT is loaded, and three.txt is never reached.
    logic.onFilesDropped({"/d/pic.png", "/d/two.TXT", "/d/three.txt"});
    EXPECT_EQ(script.location().path, "/d/two.TXT");
    EXPECT_EQ(view.totals, "3 two.TXT");
    EXPECT_EQ(settings.text(K::InitDir), "/d/");

    view.visible = false;
    // A drop with no text file leaves the script as it was but still shows the window.
    logic.onFilesDropped({"/d/pic.png"});
    EXPECT_EQ(script.location().path, "/d/two.TXT");
    EXPECT_TRUE(view.visible);
}

TEST_F(MainWindowTest, ShowOpensThePresentationAndHides)
{
    // Auto-start is on while no voice program is set, which yields exactly one message.
    settings.setInteger(K::ShowTxtVoiceSoftAuto, 1);
    view.visible = true;
    logic.showPresentation();
    // Both presentation windows are loaded and shown, then frmMi01 is restored and shown again so
    // it ends up on top; the main window hides.
    EXPECT_EQ(loader.log, QStringList({"frmMi01.load", "frmMi01.show", "frmMi02.load", "frmMi02.show",
                                       "frmMi01.restore", "frmMi01.show"}));
    EXPECT_FALSE(view.visible);
    ASSERT_EQ(messages.shown.size(), 1);         // auto-start without a voice program set
    EXPECT_EQ(messages.shown[0].text, "音声ソフトが設定されていません。");
}

TEST_F(MainWindowTest, ShowWithoutAControllerKeepsTheMainWindow)
{
    // frmMi01 cannot be loaded, so the main window stays visible and frmMi02 is never loaded.
    loader.unknown.insert("frmMi01");
    view.visible = true;
    logic.showPresentation();
    EXPECT_TRUE(view.visible);
    EXPECT_FALSE(registry.isLoaded("frmMi02"));
}

TEST_F(MainWindowTest, VoiceSoftwareStartsOnceAutomaticallyButOnEveryPress)
{
    settings.setText(K::ShowTxtVoiceSoft, "/opt/voice/run");
    settings.setInteger(K::ShowTxtVoiceSoftAuto, 1);
    // Automatic start happens only on the first showPresentation, while voice() starts the program
    // on every call: 1 + 2 = 3 launches.
    logic.showPresentation();
    logic.showPresentation();
    EXPECT_EQ(shell.opened.size(), 1);
    logic.voice();
    logic.voice();
    EXPECT_EQ(shell.opened.size(), 3);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, ClearForgetsTheScript)
{
    files.put("/shows/a.txt", {"a"});
    script.setLocation(ScriptLocation::ofPath("/shows/a.txt"));
    script.load();
    // Clearing empties both the content and the location, and the totals fall back to "0 ".
    logic.clear();
    EXPECT_EQ(script.content().lineCount(), 0);
    EXPECT_EQ(script.location().path, "");
    EXPECT_EQ(view.totals, "0 ");
}

} // namespace
} // namespace qc
