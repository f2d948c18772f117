/*
 * Checks the display and controller window logic over the real engine, window manager and display
 * commands, with both views replaced by recording doubles whose public fields the tests read back.
 * The fixture gives the loader the windows' closing handlers, so unloading "frmMi02" or "frmMi01"
 * through the registry runs the same query-unload and unload path as a real close. Closing one
 * window can therefore reach the other and the main window "frmMi00". Most tests first call
 * open(), which loads both logics and clears the loader log so only the test's own window calls
 * remain.
 */
#include "platform/clipboard.h"
#include "presentation/clipboardoutput.h"
#include "presentation/controllerlogic.h"

#include "doubles/presentationrig.h"
#include "doubles/fakeplacedview.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using K = SettingKey;

// Geometry, font, colour and caption calls go on to a FakeDisplayPort, so tests read them from
// port; every other call is stored in a field of its own.
class FakeDisplayWindowView : public DisplayWindowView {
public:
    WindowRect rect() override { return port.rect(); }
    void moveTo(int left, int top) override { port.moveTo(left, top); }
    void resizeTo(int width, int height) override { port.resizeTo(width, height); }
    void setFontName(const QString& name) override { port.setFontName(name); }
    void setFontSize(int points) override { port.setFontSize(points); }
    void setBold(bool bold) override { port.setBold(bold); }
    void setItalic(bool italic) override { port.setItalic(italic); }
    void setForeColor(const QString& rgb) override { port.setForeColor(rgb); }
    void setBackColor(const QString& rgb) override { port.setBackColor(rgb); }
    void setCaption(const QString& caption) override { port.setCaption(caption); }
    WindowState windowState() const override { return state; }
    void setWindowState(WindowState s) override { state = s; }
    void hideWindow() override { hidden = true; }
    void setText(const QString& t) override { text_ = t; }
    QString text() const override { return text_; }
    void placeTextBox(const WindowRect& rect) override { textBox = rect; }
    void showBanners(int top) override { bannerTop = top; }
    // Hiding writes -1, the same as the field's start value, so a bannerTop of -1 means no banners
    // are shown either way.
    void hideBanners() override { bannerTop = -1; }
    // Only the corner is recorded, with width and height zero; LayoutRule compares its left edge
    // with the window width.
    void placeCursorBox(int left, int top) override { cursorBox = {left, top, 0, 0}; }
    // Counters rather than flags, so a test can tell one call from two.
    void clearCursorBox() override { ++cursorCleared; }
    void focusCursorBox() override { ++cursorFocused; }

    test::FakeDisplayPort port;
    WindowState state = WindowState::Normal;
    bool hidden = false;
    QString text_;
    WindowRect textBox;
    int bannerTop = -1;
    WindowRect cursorBox;
    int cursorCleared = 0;
    int cursorFocused = 0;
};

// The controller keeps a fixed place from the FakeFixedView base; the fields hold the last value
// shown, with -1 or empty meaning never shown.
class FakeControllerView : public test::FakeFixedView<ControllerView> {
public:
    FakeControllerView() : FakeFixedView({0, 0, 9345, 1620}, false) {}
    void showPointer(int p) override { pointer = p; }
    void showTotal(int t) override { total = t; }
    QString jumpText() const override { return jump; }
    void clearJump() override { jump.clear(); }
    void setClipChecked(bool checked) override { clipChecked = checked; }
    void focusButton(ControllerButton button) override { focused = button; }

    int pointer = -1;
    int total = -1;
    QString jump;
    bool clipChecked = false;
    std::optional<ControllerButton> focused;
};

// The presentation windows' rules over the real engine, window manager and display
// commands; the windows themselves are fakes.
class PresentationWindowsTest : public ::testing::Test, protected test::PresentationRig {
protected:
    // The script gives a title, a header and two blocks, A B and C, six lines in all;
    // ControllerKeysStepAndQuit expects that total of 6.
    PresentationWindowsTest() : PresentationRig({"'qc-title Night", "'qc-header Hello", "A", "B", "", "C"})
    {
        // The windows' closing handlers, as the real windows run them.
        loader.onClose["frmMi02"] = [this] { display.onQueryUnload(); display.onUnload(); };
        // Closing the controller runs its own pair of handlers in the same order.
        loader.onClose["frmMi01"] = [this] { controller.onQueryUnload(); controller.onUnload(); };
    }

    // Loads both logics, registers both windows as loaded so unloadByName finds them, then clears
    // the log so window calls made while opening stay out of the assertions.
    void open()
    {
        controller.onLoad();
        display.onLoad();
        registry.ensureLoaded("frmMi01");
        registry.ensureLoaded("frmMi02");
        loader.log.clear();
    }

    FakeDisplayWindowView displayView;
    // The two help pages are listed in the order onBannerClick indexes them: banner 0 opens the
    // first, banner 1 the second.
    DisplayWindowLogic display{displayView,
                               {settings, script, windows, displayCommands, engine, presentation.clipboard(), host, flags},
                               {shell, screen, {"/help/a.html", "/help/b.html"}}};
    FakeControllerView controllerView;
    // Display and controller share settings, engine, windows and flags, so a step or a close
    // through one is seen by the other.
    ControllerLogic controller{controllerView, ControllerKind::Full, {settings, engine, windows, flags}, screen};
};

TEST_F(PresentationWindowsTest, TheDisplayOpensFromTheSettings)
{
    // A stored top of 11000 with a height of 3000 is moved up to 8520, putting the bottom at
    // 11520, while left and width are kept as stored.
    settings.setText(K::Win02Left, "2000");
    settings.setText(K::Win02Top, "11000");
    settings.setText(K::Win02Width, "6000");
    settings.setText(K::Win02Height, "3000");
    settings.setText(K::ShowTxtFColor, "112233");
    display.onLoad();
    EXPECT_EQ(displayView.port.place.left, 2000);
    EXPECT_EQ(displayView.port.place.top, 8520);          // pulled back onto the screen
    EXPECT_EQ(displayView.port.place.width, 6000);
    EXPECT_EQ(displayView.port.foreColor, "112233");
    // No back colour was set, so the default FFFFFF applies; the caption comes from the 'qc-title
    // line and the text from 'qc-header, ended by CRLF.
    EXPECT_EQ(displayView.port.backColor, "FFFFFF");
    EXPECT_EQ(displayView.port.caption, "Night");
    EXPECT_EQ(displayView.text(), "Hello\r\n");
}

TEST_F(PresentationWindowsTest, LayoutRule)
{
    // The expected text sizes are the window less these two values: 6000 x 3000 gives 5670 x 2340.
    settings.winTuneWidth = 330;
    settings.winTuneHeight = 660;
    const struct {
        int width;
        int height;
        int cmShow;
        int textWidth;
        int textHeight;
        int bannerTop;
    } cases[] = {
        {6000, 3000, 0, 5670, 2340, -1},
        {6000, 2510, 3, 5670, 1850, -1},               // not taller than 2510: no banners
        {6000, 2511, 3, 5670, 841, 971},               // banners, text 1010 shorter
        {1000, 1000, 0, 1670, 840, -1},                // snapped back to 2000 x 1500
    };
    // With cmShow 3 a window taller than 2510 gets banners: 2511 - 660 would give 1851, and the
    // banners take 1010 more, leaving 841. A 1000 x 1000 window is first grown to 2000 x 1500,
    // which gives 1670 x 840.
    for (const auto& c : cases) {
        // Each case stores its cmShow as a 16-bit integer before the resize reads it.
        settings.setInteger(K::ShowTxtCmShow, std::int16_t(c.cmShow));
        displayView.port.place = {0, 0, c.width, c.height};
        display.onResize();
        EXPECT_EQ(displayView.textBox.left, 50);
        EXPECT_EQ(displayView.textBox.top, 50);
        EXPECT_EQ(displayView.textBox.width, c.textWidth) << c.width << "x" << c.height;
        EXPECT_EQ(displayView.textBox.height, c.textHeight) << c.width << "x" << c.height;
        EXPECT_EQ(displayView.bannerTop, c.bannerTop) << c.width << "x" << c.height;
        // The cursor box is parked at the window's right edge, where it cannot be seen.
        EXPECT_EQ(displayView.cursorBox.left, displayView.port.place.width);   // out of sight
    }
    // Checked after the loop because only the last case is snapped, and its grown size is left on
    // the port.
    EXPECT_EQ(displayView.port.place.width, 2000);
    EXPECT_EQ(displayView.port.place.height, 1500);
}

TEST_F(PresentationWindowsTest, EnterCopiesTheTextAsItStandsAndSlashRestoresIt)
{
    open();
    // Enter, character 13, copies whatever the text box holds now, not the step's own text.
    displayView.setText("edited by hand");
    display.onTextKeyPress(QChar(13));
    EXPECT_EQ(clipboard.puts, QStringList({"edited by hand"}));
    // With the clip switch off, Enter copies nothing, so the count stays at one.
    engine.setClipSwitch(0);
    display.onTextKeyPress(QChar(13));
    EXPECT_EQ(clipboard.puts.size(), 1);

    // The slash press is noted first; the key-up then finds the slash typed at the end, drops it
    // and restores the controller window.
    display.onTextKeyPress(u'/');
    displayView.setText("edited by hand/");
    display.onTextKeyUp();
    EXPECT_EQ(displayView.text(), "edited by hand");
    EXPECT_TRUE(loader.log.contains("frmMi01.restore"));
}

TEST_F(PresentationWindowsTest, TheFocusCatcherHandsTheFocusBack)
{
    open();
    // A key typed into the hidden cursor box is not kept: the key-up clears the box once and hands
    // control back to the controller window.
    display.onCursorBoxKeyPress(u'c');
    display.onCursorBoxKeyUp();
    EXPECT_EQ(displayView.cursorCleared, 1);
    EXPECT_TRUE(loader.log.contains("frmMi01.restore"));
    // Losing the text box focus is only noted here; the next step puts the focus on the cursor box
    // and logs focusController.
    display.onTextLostFocus();
    engine.next();
    EXPECT_EQ(displayView.cursorFocused, 1);
    EXPECT_TRUE(log.contains("focusController"));
}

TEST_F(PresentationWindowsTest, ClosingTheDisplayRecordsItsPlaceAndClosesTheController)
{
    open();
    displayView.port.place = {3000, 2000, 7000, 4000};
    // Unloading the display runs its closing handlers: the place is written to the settings, the
    // controller is unloaded through its own handlers, and the main window is shown.
    registry.unloadByName("frmMi02");
    EXPECT_EQ(settings.text(K::Win02Left), "3000");
    EXPECT_EQ(settings.text(K::Win02Width), "7000");
    EXPECT_FALSE(windows.isControllerLoaded());
    EXPECT_TRUE(loader.log.contains("frmMi00.show"));   // back to the main window
}

TEST_F(PresentationWindowsTest, WherePlacesCannotBeReadTheDisplayKeepsItsPlaceButRecordsItsSize)
{
    // With places unreadable on this screen, left and top stay at the stored 2500 and 1500 while
    // width and height take the size at closing.
    screen.placesWorkHere = false;
    settings.setText(K::Win02Left, "2500");
    settings.setText(K::Win02Top, "1500");
    open();
    displayView.port.place = {0, 0, 7000, 4000};
    registry.unloadByName("frmMi02");
    EXPECT_EQ(settings.text(K::Win02Left), "2500");
    EXPECT_EQ(settings.text(K::Win02Top), "1500");
    EXPECT_EQ(settings.text(K::Win02Width), "7000");
    EXPECT_EQ(settings.text(K::Win02Height), "4000");
}

TEST_F(PresentationWindowsTest, AShelteredDisplayIsRememberedAtItsOwnPlace)
{
    open();
    displayView.port.place = {3000, 2000, 7000, 4000};
    // The controller's place feeds the shelter rectangle; the shelter command then narrows the
    // display to 2000 wide.
    controllerPlace.rect = WindowRect{100, 200, 4000, 1000};
    displayCommands.refreshShelterRect();
    stageDisplay("@qc-set shelter=\"1\"");
    displayCommands.check();
    displayCommands.apply();
    EXPECT_EQ(displayView.port.place.width, 2000);
    // The place recorded on close is the one from before sheltering, 3000 left and 7000 wide, not
    // the sheltered one.
    registry.unloadByName("frmMi02");
    EXPECT_EQ(settings.text(K::Win02Left), "3000");
    EXPECT_EQ(settings.text(K::Win02Width), "7000");
}

TEST_F(PresentationWindowsTest, ScriptGeometryIsNotKeptWhenTheControllerCloses)
{
    open();
    settings.setText(K::Win02Left, "1111");
    stageDisplay("@qc-set left=\"50\"");
    displayView.port.place = {5000, 2000, 7000, 4000};
    // Cancelling from the controller leaves 1111 in the settings rather than the display's current
    // left of 5000, ends with no script-placed window, does not quit and shows the main window.
    controller.onButton(ControllerButton::Cancel);
    EXPECT_EQ(settings.text(K::Win02Left), "1111");
    EXPECT_FALSE(displayCommands.scriptPlacedWindow());
    EXPECT_FALSE(flags.quitting);
    EXPECT_TRUE(loader.log.contains("frmMi00.show"));
}

TEST_F(PresentationWindowsTest, ScriptGeometryIsKeptWhenTheDisplayItselfCloses)
{
    open();
    stageDisplay("@qc-set width=\"50\"");
    displayView.port.place = {5000, 2000, 7000, 4000};
    // Here the display closes by itself, so its current place is saved even though a script
    // command was staged for its width.
    registry.unloadByName("frmMi02");
    EXPECT_EQ(settings.text(K::Win02Left), "5000");
}

TEST_F(PresentationWindowsTest, ControllerKeysStepAndQuit)
{
    open();
    // After open the controller shows six lines in all and a ticked clip box, the clip switch
    // being on.
    EXPECT_EQ(controllerView.total, 6);
    EXPECT_TRUE(controllerView.clipChecked);
    EXPECT_TRUE(controller.onKeyPress(u'C'));
    EXPECT_EQ(controllerView.pointer, 3);
    EXPECT_EQ(controllerView.focused, ControllerButton::Next);
    EXPECT_EQ(displayView.text(), "A\r\nB\r\n");
    // Two ticks let the button wait run out before the next key.
    timers.tickAll();
    timers.tickAll();
    // 'v' lands past the last line at 7 and 'z' at the top, 0; 'q' is not handled, so the call
    // returns false.
    EXPECT_TRUE(controller.onKeyPress(u'v'));
    EXPECT_EQ(controllerView.pointer, 7);
    EXPECT_TRUE(controller.onKeyPress(u'z'));
    EXPECT_EQ(controllerView.pointer, 0);
    EXPECT_FALSE(controller.onKeyPress(u'q'));

    // With the main window open, Escape quits and closes it instead of returning to it.
    windows.openMainWindow();
    loader.log.clear();
    EXPECT_TRUE(controller.onKeyPress(QChar(27)));
    EXPECT_TRUE(flags.quitting);
    EXPECT_TRUE(loader.log.contains("frmMi00.close"));
}

TEST_F(PresentationWindowsTest, TheClipBoxAndTheClipKeyAgree)
{
    open();
    // Unticking the box turns the engine's clip switch off; a script's clip="1" turns it on again
    // and ticks the box, so box and switch agree either way.
    controller.onClipToggled(false);
    EXPECT_EQ(engine.clipSwitch(), 0);
    stageDisplay("@qc-set clip=\"1\"");
    displayCommands.check();
    displayCommands.apply();
    EXPECT_EQ(engine.clipSwitch(), 1);
    EXPECT_TRUE(controllerView.clipChecked);
}

TEST_F(PresentationWindowsTest, MinimisingTakesEveryWindowAwayAndRestoringBringsThemBack)
{
    open();
    // Sub display 2 is loaded and shown so minimising has a script window to hide too.
    windows.loadSubDisplay(2);
    windows.showSubDisplay(2);
    loader.log.clear();
    controllerView.state = WindowState::Minimized;
    controller.onResize();
    // Minimising hides the sub display before the display but leaves its recorded state Shown,
    // which is how restoring knows to show it again.
    EXPECT_EQ(loader.log, QStringList({"frmSb02.hide", "frmMi02.hide"}));
    EXPECT_EQ(records.subShowState[2], ShowState::Shown);
    loader.log.clear();
    controllerView.state = WindowState::Normal;
    controller.onResize();
    // Restoring shows the sub display, then restores and shows the display, and the controller is
    // visible again.
    EXPECT_EQ(loader.log, QStringList({"frmSb02.show", "frmMi02.restore", "frmMi02.show"}));
    EXPECT_TRUE(controllerView.visible);
}

TEST_F(PresentationWindowsTest, ClosingTheControllerRecordsItsPlace)
{
    settings.setText(K::Win01Left, "3000");
    settings.setText(K::Win01Top, "2000");
    open();
    // A place of -500, 0 taken while minimised is not recorded: the stored 3000 and 2000 stay,
    // while the window state is written as "1".
    controllerView.place.left = -500;              // dragged into the corner
    controllerView.place.top = 0;
    controllerView.state = WindowState::Minimized;
    registry.unloadByName("frmMi01");
    EXPECT_EQ(settings.text(K::Win01Left), "3000");
    EXPECT_EQ(settings.text(K::Win01Top), "2000");
    EXPECT_EQ(settings.text(K::Win01State), "1");
    EXPECT_TRUE(flags.quitting);                  // closing a minimised controller quits
}

TEST_F(PresentationWindowsTest, QuitRoadsEndTheProgramInsteadOfReturning)
{
    // The main window's closing handler only logs, so the test can see that the program ended
    // rather than the main window coming back.
    loader.onClose["frmMi00"] = [this] { log << "program ends"; };
    for (const auto& quit : {std::function<void()>([this] { display.onKeyPress(QChar(27)); }),
                            std::function<void()>([this] { controller.onButton(ControllerButton::Off); }),
                            std::function<void()>([this] { controller.onKeyPress(QChar(27)); })}) {
        // Each road starts afresh: the quit flag and log are reset, and the main window and both
        // presentation windows are opened again.
        flags.quitting = false;
        log.clear();
        windows.openMainWindow();
        open();
        quit();
        EXPECT_TRUE(flags.quitting);
        EXPECT_TRUE(log.contains("program ends"));
        // No road may restore the main window; each unloads both presentation windows and closes
        // the main one.
        EXPECT_FALSE(loader.log.contains("frmMi00.restore"));   // never back to the main window
        EXPECT_FALSE(windows.isControllerLoaded());
        EXPECT_FALSE(registry.isLoaded("frmMi02"));
    }
}

TEST_F(PresentationWindowsTest, BannersOpenTheirPages)
{
    // Banners are clicked without open(); the shell receives the pages in click order.
    display.onBannerClick(0);
    display.onBannerClick(1);
    EXPECT_EQ(shell.opened, QStringList({"/help/a.html", "/help/b.html"}));
}

TEST(ClipboardOutputTest, ClearsFirstOnlyWhenAsked)
{
    // Default settings clear the desktop clipboard before a put; empty text neither clears nor
    // puts; once ClipClear is 0 the put goes straight in.
    test::RecordingDesktopClipboard desktop;
    Settings settings = test::defaultSettings();
    ClipboardOutput output(desktop, settings);
    output.putClipboard("A\r\n");
    output.putClipboard("");
    settings.setInteger(K::ClipClear, 0);
    output.putClipboard("B\r\n");
    EXPECT_EQ(desktop.calls, QStringList({"clear", "put A\r\n", "put B\r\n"}));
}

} // namespace
} // namespace qc
