/*
 * Tests the settings dialog logic by driving its handlers against a fake view and checking what
 * lands in the view, the settings and the shared log. The fixture builds real settings, window
 * manager and flags, plus fake files, screen and common dialogs, and hands them to the logic in
 * groups. The tray double writes into the window loader's log, so tray start and stop can be
 * ordered against window events in one list. Tests that need the closing path call openDialog
 * first; others call onLoad directly on an unopened dialog.
 */
#include "settingsdialog/settingsdialoglogic.h"
#include "windows/windowflags.h"
#include "windows/windowmanager.h"
#include "windows/windowregistry.h"

#include "doubles/defaultsettings.h"
#include "doubles/fakeplacedview.h"
#include "doubles/fakefiles.h"
#include "doubles/fakescreen.h"
#include "doubles/fakeservices.h"
#include "doubles/fakewindows.h"
#include "doubles/recordingtasktray.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <map>

namespace qc {
namespace {

using K = SettingKey;
using T = SettingsText;
using S = SettingsSwitch;

// Fields live in maps so a test can compare every text, switch or swatch at once. The view sits at
// a fixed place 9465 wide and 5955 high, and these are the sizes the screen-pull checks subtract.
class FakeSettingsDialogView : public test::FakeFixedView<SettingsDialogView> {
public:
    FakeSettingsDialogView() : FakeFixedView({0, 0, 9465, 5955}) {}
    // Checking count before at lets a field that was never written read as an empty string instead
    // of throwing.
    QString text(SettingsText field) const override { return texts.count(field) ? texts.at(field) : QString(); }
    void setText(SettingsText field, const QString& text) override { texts[field] = text; }
    // A box that was never set reads as unchecked, so only explicit true counts.
    bool isChecked(SettingsSwitch box) const override { return checks.count(box) && checks.at(box); }
    void setChecked(SettingsSwitch box, bool checked) override { checks[box] = checked; }
    void showSwatch(SettingsSwatch swatch, const QString& rgb) override { swatches[swatch] = rgb; }

    std::map<SettingsText, QString> texts;
    std::map<SettingsSwitch, bool> checks;
    std::map<SettingsSwatch, QString> swatches;
};

// Every setting's text and integer form, to see that nothing changed.
QStringList allSettings(const Settings& settings)
{
    // The list holds one entry per key index, with the text and integer forms joined by '|', so a
    // change to either form shows in a list comparison. The test below indexes it by int(key),
    // which assumes settingKeyAt(i) yields the key whose value is i.
    QStringList values;
    for (int i = 0; i < kSettingCount; ++i)
        values << settings.text(settingKeyAt(i)) + u'|' + QString::number(settings.integer(settingKeyAt(i)));
    return values;
}

// Members are initialised in declaration order, so the loader, registry, records, settings and
// screen exist before the window manager and logic take references to them. The logic is declared
// last for the same reason.
class SettingsDialogTest : public ::testing::Test {
protected:
    // The dialog open with its closing handlers wired as the program wires them.
    void openDialog()
    {
        windows.openMainWindow();
        // Closing the dialog runs onQueryUnload and then onUnload, in the program's order, so ok,
        // cancel and Esc go through the code that records the dialog's place.
        loader.onClose[QStringLiteral("frmMi03")] = [this] {
            logic.onQueryUnload();
            logic.onUnload();
        };
        windows.openSettingsDialog();
        logic.onLoad();
        // Clearing the log after the opening steps leaves only what the test's own actions cause.
        loader.log.clear();
    }

    test::FakeWindowLoader loader;
    WindowRegistry registry{loader};
    ShowStateRecords records;
    Settings settings = test::defaultSettings();
    // The screen is 15360 by 11520, which is the bound that the pull-onto-screen results are
    // computed against.
    test::FakeScreen screen{15360, 11520};
    WindowManager windows{registry, records, settings, screen};
    WindowFlags flags;
    test::FakeFiles files;
    test::FakeCommonDialogs dialogs;
    test::RecordingTaskTray tray{loader.log};
    FakeSettingsDialogView view;
    SettingsDialogLogic logic{view, {settings, windows, flags, tray}, {dialogs, files, screen}};
};

TEST_F(SettingsDialogTest, LoadShowsTheSettingsWhereTheDialogWas)
{
    settings.setText(K::Win03Left, "14000");
    settings.setText(K::Win03Top, "700");
    settings.setText(K::Win03State, "1");
    settings.setText(K::ShowTxtFName, "IPAPGothic");
    settings.setInteger(K::ShowTxtFSize, 36);
    settings.setInteger(K::ShowTxtFBold, 1);
    settings.setInteger(K::ShowTxtFItalic, 0);
    settings.setText(K::ShowTxtFColor, "12AB34");
    settings.setText(K::ShowTxtBColor, "00FF00");
    settings.setInteger(K::ShowTxtBreak, 7);
    settings.setText(K::ShowTxtClipSpace, "、、");
    settings.setText(K::ShowTxtVoiceSoft, "/opt/voice/talk");
    settings.setInteger(K::TaskUse, 1);
    settings.setInteger(K::ClipClear, 0);
    settings.setInteger(K::ShowTxtQcTxt, 0);
    settings.setInteger(K::ShowTxtClip, 1);
    settings.setInteger(K::ShowTxtSimpleUse, 1);
    settings.setInteger(K::ShowTxtVoiceSoftAuto, 1);
    settings.setInteger(K::ShowTxtCmShow, 3);
    logic.onLoad();

    // The stored left of 14000 plus the width of 9465 gives 23465, which overruns 15360, so the
    // left becomes 15360 - 9465 = 5895. The top of 700 plus 5955 gives 6655, which fits, so the
    // top is kept.
    EXPECT_EQ(view.place.left, 15360 - 9465);   // pulled back onto the screen
    EXPECT_EQ(view.place.top, 700);
    // Win03State "1" reopens the dialog minimised.
    EXPECT_EQ(view.state, WindowState::Minimized);
    // A bold value of 1 fills the bold mark text, and an italic value of 0 leaves the italic mark
    // empty. The colour boxes and swatches carry the stored text unchanged.
    const std::map<SettingsText, QString> texts{
        {T::FontName, "IPAPGothic"}, {T::FontSize, "36"},       {T::FontBold, "1"},       {T::FontBoldMark, " ﾚ"},
        {T::FontItalic, "0"},        {T::FontItalicMark, ""},   {T::ForeColor, "12AB34"}, {T::BackColor, "00FF00"},
        {T::Break, "7"},             {T::ClipSpace, "、、"}, {T::VoiceSoft, "/opt/voice/talk"},
    };
    EXPECT_EQ(view.texts, texts);
    const std::map<SettingsSwitch, bool> checks{
        {S::TaskUse, true},   {S::ClipClear, false}, {S::QcTxt, false},        {S::Clip, true},
        {S::SimpleUse, true}, {S::CmShow, true},     {S::VoiceSoftAuto, true},
    };
    EXPECT_EQ(view.checks, checks);
    EXPECT_EQ(view.swatches.at(SettingsSwatch::Fore), "12AB34");
    EXPECT_EQ(view.swatches.at(SettingsSwatch::Back), "00FF00");
}

// Among 0, 2 and 3, only 3 checks the banner box. The same logic is reloaded each round, so every
// onLoad must overwrite the previous round's switch.
TEST_F(SettingsDialogTest, TheBannerSwitchIsOnOnlyFromThree)
{
    for (const auto& [cmShow, on] : {std::pair{0, false}, {2, false}, {3, true}}) {
        settings.setInteger(K::ShowTxtCmShow, std::int16_t(cmShow));
        logic.onLoad();
        EXPECT_EQ(view.isChecked(S::CmShow), on) << cmShow;
    }
}

// With flags.firstRun set, every handler must leave the view, the settings and the log untouched.
// The maximised state survives, no size is kept, and Win03State keeps its default "0".
TEST_F(SettingsDialogTest, HandlersDoNothingWhileMeasuring)
{
    windows.openMainWindow();
    loader.log.clear();
    flags.firstRun = true;
    view.state = WindowState::Maximized;
    logic.onLoad();
    logic.onResize();
    logic.onQueryUnload();
    logic.onUnload();
    EXPECT_TRUE(view.texts.empty());
    EXPECT_EQ(view.state, WindowState::Maximized);
    EXPECT_EQ(view.sizeKept, 0);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(settings.text(K::Win03State), "0");
    EXPECT_TRUE(loader.log.isEmpty());   // the main window is not brought back
}

// Typed text is read as hex and padded on the left to six upper-case digits: "ff" becomes "0000FF"
// and "abc" becomes "000ABC". Unreadable or empty text falls back per box, to "000000" for the
// foreground and "FFFFFF" for the background. The swatch always follows the corrected box.
TEST_F(SettingsDialogTest, ColourBoxesAreCheckedWhenLeft)
{
    const struct {
        T field;
        SettingsSwatch swatch;
        const char* typed;
        const char* shown;
    } cases[] = {
        {T::ForeColor, SettingsSwatch::Fore, "ff", "0000FF"},   {T::ForeColor, SettingsSwatch::Fore, "zz", "000000"},
        {T::ForeColor, SettingsSwatch::Fore, "", "000000"},     {T::BackColor, SettingsSwatch::Back, "zz", "FFFFFF"},
        {T::BackColor, SettingsSwatch::Back, "abc", "000ABC"}, {T::BackColor, SettingsSwatch::Back, "", "FFFFFF"},
    };
    for (const auto& c : cases) {
        view.setText(c.field, c.typed);
        logic.onLostFocus(c.field);
        EXPECT_EQ(view.text(c.field), c.shown) << c.typed;
        EXPECT_EQ(view.swatches[c.swatch], c.shown) << c.typed;
    }
}

// The stored 12 is what an out-of-range entry reverts to: 25, -1 and 40000 all show "12". 20 and 0
// pass. Fractions round half to even, so 7.5 becomes 8 and 6.5 becomes 6. Empty text becomes "0",
// not the stored value.
TEST_F(SettingsDialogTest, TheLineLimitIsCheckedWhenLeft)
{
    settings.setInteger(K::ShowTxtBreak, 12);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"25", "12"}, {"7.5", "8"}, {"6.5", "6"}, {"20", "20"}, {"0", "0"}, {"-1", "12"}, {"40000", "12"}, {"", "0"},
    };
    for (const auto& c : cases) {
        view.setText(T::Break, c.typed);
        logic.onLostFocus(T::Break);
        EXPECT_EQ(view.text(T::Break), c.shown) << c.typed;
    }
}

TEST_F(SettingsDialogTest, AVoiceSoftwarePathNamingNoFileIsEmptiedWhenLeft)
{
    // Registering the file makes this path exist for the logic's file check, while
    // "/opt/voice/gone" does not exist.
    files.put("/opt/voice/talk", {});
    for (const auto& [typed, kept] : {std::pair{"/opt/voice/talk", "/opt/voice/talk"}, {"/opt/voice/gone", ""}}) {
        view.setText(T::VoiceSoft, typed);
        logic.onLostFocus(T::VoiceSoft);
        EXPECT_EQ(view.text(T::VoiceSoft), kept) << typed;
    }
    view.setText(T::ClipSpace, "zz");
    logic.onLostFocus(T::ClipSpace);   // any reading pause is taken as it is
    EXPECT_EQ(view.text(T::ClipSpace), "zz");
}

// The font dialog is seeded from the controls that openDialog filled: the family from the
// settings, size 20 from the defaults, and italic on from the setting. The answer of 10.5, bold
// and not italic, rewrites the size, bold and italic controls together with their marks. On ok the
// size 10.5 is stored as 10, rounding half to even.
TEST_F(SettingsDialogTest, TheFontDialogStartsFromTheControlsAndFillsThem)
{
    settings.setInteger(K::ShowTxtFItalic, 1);
    openDialog();
    dialogs.fontAnswers.push_back({QStringLiteral("IPAGothic"), 10.5, true, false});
    logic.chooseFont();
    ASSERT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.fontsAsked[0].family, settings.text(K::ShowTxtFName));
    EXPECT_EQ(dialogs.fontsAsked[0].pointSize, 20);
    EXPECT_FALSE(dialogs.fontsAsked[0].bold);
    EXPECT_TRUE(dialogs.fontsAsked[0].italic);
    EXPECT_EQ(view.text(T::FontName), "IPAGothic");
    EXPECT_EQ(view.text(T::FontSize), "10.5");
    EXPECT_EQ(view.text(T::FontBold), "1");
    EXPECT_EQ(view.text(T::FontBoldMark), " ﾚ");
    EXPECT_EQ(view.text(T::FontItalic), "0");
    EXPECT_EQ(view.text(T::FontItalicMark), "");

    logic.ok();
    EXPECT_EQ(settings.text(K::ShowTxtFName), "IPAGothic");
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 10);
    EXPECT_EQ(settings.integer(K::ShowTxtFBold), 1);
    EXPECT_EQ(settings.integer(K::ShowTxtFItalic), 0);
}

// A size the settings file would not keep is limited when it is chosen, so what the display
// shows this session is what the next start shows too.
TEST_F(SettingsDialogTest, AFontSizeBeyondTheSettingsRangeIsLimitedWhenChosen)
{
    // Each round reopens the dialog because ok closes it. 96 is capped to 72 and -1 is raised to 8
    // before display, while 8.5 is shown as typed and stored as 8, rounding half to even.
    const struct {
        double chosen;
        const char* shown;
        std::int16_t stored;
    } cases[] = {{96, "72", 72}, {72, "72", 72}, {7.5, "8", 8}, {-1, "8", 8}, {8.5, "8.5", 8}};
    for (const auto& c : cases) {
        openDialog();
        dialogs.fontAnswers.push_back({QStringLiteral("IPAGothic"), c.chosen, false, false});
        logic.chooseFont();
        EXPECT_EQ(view.text(T::FontSize), c.shown) << c.chosen;
        logic.ok();
        EXPECT_EQ(settings.integer(K::ShowTxtFSize), c.stored) << c.chosen;
    }
}

// No answers are queued, so every common dialog comes back without a choice. Each one is still
// asked once, and neither the texts nor the swatches change.
TEST_F(SettingsDialogTest, CancellingADialogChangesNoControl)
{
    settings.setText(K::ShowTxtVoiceSoft, "/opt/voice/talk");
    logic.onLoad();
    const auto texts = view.texts;
    const auto swatches = view.swatches;
    logic.chooseFont();
    logic.chooseColor(SettingsSwatch::Fore);
    logic.chooseColor(SettingsSwatch::Back);
    logic.chooseVoiceSoft();
    EXPECT_EQ(dialogs.fontsAsked.size(), 1u);
    EXPECT_EQ(dialogs.colorsAsked, 2);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(view.texts, texts);
    EXPECT_EQ(view.swatches, swatches);
}

TEST_F(SettingsDialogTest, AChosenColourGoesToItsBoxAndSwatch)
{
    logic.onLoad();
    // Colour answers are used in call order, so Back receives "12AB34" and Fore receives "0000C0".
    dialogs.colorAnswers = {QStringLiteral("12AB34"), QStringLiteral("0000C0")};
    logic.chooseColor(SettingsSwatch::Back);
    logic.chooseColor(SettingsSwatch::Fore);
    EXPECT_EQ(view.text(T::BackColor), "12AB34");
    EXPECT_EQ(view.swatches[SettingsSwatch::Back], "12AB34");
    EXPECT_EQ(view.text(T::ForeColor), "0000C0");
    EXPECT_EQ(view.swatches[SettingsSwatch::Fore], "0000C0");
    // Each dialog opens on the colour its box holds, not on white.
    EXPECT_EQ(dialogs.colorsPreset, QStringList({settings.text(K::ShowTxtBColor), settings.text(K::ShowTxtFColor)}));
    // The back box now holds "12AB34", so the next dialog starts from that colour rather than from
    // the stored one.
    logic.chooseColor(SettingsSwatch::Back);
    EXPECT_EQ(dialogs.colorsPreset.last(), "12AB34");
}

// The fake records each file request as the filter, "@" and the start folder. An empty path starts
// with no folder, and after "/opt/voice/talk.sh" the next request starts in "/opt/voice/". The
// second call has no answer queued, so the chosen path stays.
TEST_F(SettingsDialogTest, TheVoiceSoftwareDialogStartsInTheFolderOfThePath)
{
    view.setText(T::VoiceSoft, "");
    dialogs.fileAnswers.push_back(QStringLiteral("/opt/voice/talk.sh"));
    logic.chooseVoiceSoft();
    EXPECT_EQ(view.text(T::VoiceSoft), "/opt/voice/talk.sh");
    logic.chooseVoiceSoft();
    EXPECT_EQ(dialogs.asked, QStringList({kVoiceSoftFilter + "@", kVoiceSoftFilter + "@/opt/voice/"}));
    EXPECT_EQ(view.text(T::VoiceSoft), "/opt/voice/talk.sh");
}

TEST_F(SettingsDialogTest, TheTrayIsLockedAndTheDialogAwayWhileACommonDialogIsOpen)
{
    const std::function<void()> opens[] = {
        [this] { logic.chooseFont(); },
        [this] { logic.chooseColor(SettingsSwatch::Fore); },
        [this] { logic.chooseColor(SettingsSwatch::Back); },
        [this] { logic.chooseVoiceSoft(); },
    };
    QStringList seen;
    // The hook runs while the fake dialog is open and records the tray lock and the dialog's
    // visibility as "1 0" or similar.
    dialogs.whileOpen = [&] { seen << QStringLiteral("%1 %2").arg(flags.trayLocked).arg(view.visible); };
    // The first pass has every dialog cancelled and the second has each one confirmed, so the lock
    // and the hiding must be undone on both paths.
    for (const bool confirmed : {false, true}) {
        if (confirmed) {
            dialogs.fontAnswers.push_back({QStringLiteral("IPAGothic"), 12, false, false});
            dialogs.colorAnswers = {QStringLiteral("FF0000"), QStringLiteral("00FF00")};
            dialogs.fileAnswers.push_back(QStringLiteral("/opt/voice/talk"));
        }
        for (const auto& open : opens) {
            seen.clear();
            open();
            EXPECT_EQ(seen, QStringList({"1 0"})) << confirmed;   // locked and hidden while open
            EXPECT_FALSE(flags.trayLocked) << confirmed;
            EXPECT_TRUE(view.visible) << confirmed;
        }
    }
}

// The settings snapshot is taken before the dialog opens. putDefaults must fill every control and
// swatch, and cancel must still write nothing but the dialog's place.
TEST_F(SettingsDialogTest, DefaultsFillTheControlsButStoreNothing)
{
    settings.setInteger(K::TaskUse, 1);
    settings.setInteger(K::ShowTxtFBold, 1);
    settings.setInteger(K::ShowTxtSimpleUse, 1);
    settings.setText(K::ShowTxtVoiceSoft, "/opt/voice/talk");
    const QStringList before = allSettings(settings);
    openDialog();
    logic.putDefaults();
    const std::map<SettingsText, QString> texts{
        {T::FontName, "ＭＳ Ｐゴシック"}, {T::FontSize, "20"},   {T::FontBold, "0"},         {T::FontBoldMark, ""},
        {T::FontItalic, "0"},                 {T::FontItalicMark, ""}, {T::ForeColor, "000000"}, {T::BackColor, "FFFFFF"},
        {T::Break, "10"},                     {T::ClipSpace, ",,,,,"}, {T::VoiceSoft, ""},
    };
    EXPECT_EQ(view.texts, texts);
    const std::map<SettingsSwitch, bool> checks{
        {S::TaskUse, false},   {S::ClipClear, true}, {S::QcTxt, true},          {S::Clip, true},
        {S::SimpleUse, false}, {S::CmShow, false},   {S::VoiceSoftAuto, false},
    };
    EXPECT_EQ(view.checks, checks);
    EXPECT_EQ(view.swatches.at(SettingsSwatch::Fore), "000000");
    EXPECT_EQ(view.swatches.at(SettingsSwatch::Back), "FFFFFF");

    view.moveTo(3000, 2000);
    logic.cancel();
    QStringList after = allSettings(settings);
    // Closing records the dialog's place, and nothing else.
    after[int(K::Win03Left)] = before[int(K::Win03Left)];
    after[int(K::Win03Top)] = before[int(K::Win03Top)];
    EXPECT_EQ(after, before);
    EXPECT_EQ(settings.text(K::Win03Left), "3000");
    // Closing the dialog brings the main window back with a restore and then a show.
    EXPECT_EQ(loader.log, QStringList({"frmMi03.close", "frmMi00.restore", "frmMi00.show"}));
}

// Every control is set by hand after opening, so ok must read each one back into its setting. The
// voice path exists in the fake files and is therefore kept.
TEST_F(SettingsDialogTest, OkStoresEveryControlAndTurnsTheTrayOn)
{
    files.put("/opt/voice/talk", {});
    openDialog();
    view.texts = {
        {T::FontName, "IPAGothic"}, {T::FontSize, "8.5"},  {T::FontBold, "1"},       {T::FontItalic, "1"},
        {T::ForeColor, "102030"},   {T::BackColor, "A0B0C0"}, {T::Break, "3"},       {T::ClipSpace, "、、、"},
        {T::VoiceSoft, "/opt/voice/talk"},
    };
    view.checks = {
        {S::TaskUse, true},   {S::ClipClear, false}, {S::QcTxt, false},       {S::Clip, false},
        {S::SimpleUse, true}, {S::CmShow, true},     {S::VoiceSoftAuto, true},
    };
    logic.ok();

    EXPECT_EQ(settings.text(K::ShowTxtFName), "IPAGothic");
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 8);   // halves to even
    EXPECT_EQ(settings.integer(K::ShowTxtFBold), 1);
    EXPECT_EQ(settings.integer(K::ShowTxtFItalic), 1);
    EXPECT_EQ(settings.integer(K::TaskUse), 1);
    EXPECT_EQ(settings.integer(K::ClipClear), 0);
    EXPECT_EQ(settings.text(K::ShowTxtFColor), "102030");
    EXPECT_EQ(settings.text(K::ShowTxtBColor), "A0B0C0");
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 3);
    EXPECT_EQ(settings.integer(K::ShowTxtQcTxt), 0);
    EXPECT_EQ(settings.integer(K::ShowTxtClip), 0);
    EXPECT_EQ(settings.integer(K::ShowTxtSimpleUse), 1);
    EXPECT_EQ(settings.text(K::ShowTxtClipSpace), "、、、");
    EXPECT_EQ(settings.text(K::ShowTxtVoiceSoft), "/opt/voice/talk");
    EXPECT_EQ(settings.integer(K::ShowTxtVoiceSoftAuto), 1);
    // A checked banner box stores 3, the same value that onLoad reads as on.
    EXPECT_EQ(settings.integer(K::ShowTxtCmShow), 3);
    // With the tray switch on, the tray starts before the dialog closes and the main window
    // returns to the front.
    EXPECT_EQ(loader.log, QStringList({"tray.start", "frmMi03.close", "frmMi00.restore", "frmMi00.show"}));
    EXPECT_EQ(windows.frontWindow(), FrontWindow::Main);
}

// Turning the tray switch off stops the tray before the dialog closes. An unchecked banner box
// stores 0. A path to a missing file is emptied in both the setting and the control.
TEST_F(SettingsDialogTest, OkWithTheTraySwitchOffTurnsTheTrayOffAndDropsAMissingVoicePath)
{
    settings.setInteger(K::TaskUse, 1);
    settings.setInteger(K::ShowTxtCmShow, 3);
    openDialog();
    view.setChecked(S::TaskUse, false);
    view.setChecked(S::CmShow, false);
    view.setText(T::VoiceSoft, "/opt/voice/gone");
    logic.ok();
    EXPECT_EQ(settings.integer(K::TaskUse), 0);
    EXPECT_EQ(settings.integer(K::ShowTxtCmShow), 0);
    EXPECT_EQ(settings.text(K::ShowTxtVoiceSoft), "");
    EXPECT_EQ(view.text(T::VoiceSoft), "");
    EXPECT_EQ(loader.log.mid(0, 2), QStringList({"tray.stop", "frmMi03.close"}));
}

// Only character 27 is handled. 'a' and 13 return false and log nothing. Esc records the dialog's
// place, sets quitting, and closes the dialog and then the main window without restoring it.
TEST_F(SettingsDialogTest, EscEndsTheProgramAfterTheDialogRecordsItsPlace)
{
    openDialog();
    view.moveTo(4000, 3000);
    EXPECT_FALSE(logic.onKeyPress(u'a'));
    EXPECT_FALSE(logic.onKeyPress(QChar(13)));
    EXPECT_TRUE(loader.log.isEmpty());
    EXPECT_TRUE(logic.onKeyPress(QChar(27)));
    EXPECT_TRUE(flags.quitting);
    EXPECT_EQ(settings.text(K::Win03Left), "4000");
    EXPECT_EQ(settings.text(K::Win03Top), "3000");
    EXPECT_EQ(loader.log, QStringList({"frmMi03.close", "frmMi00.close"}));   // the main window is not restored
}

// Minimising with both TaskUse on and a tray icon present hides the dialog and marks it hidden to
// the tray. Cancel still records the state as "1" and puts the view back to Normal.
TEST_F(SettingsDialogTest, MinimisedWithTheTrayItHidesThereAndIsRememberedMinimised)
{
    settings.setInteger(K::TaskUse, 1);
    flags.trayIconAdded = true;
    openDialog();
    view.state = WindowState::Minimized;
    logic.onResize();
    EXPECT_FALSE(view.visible);
    EXPECT_TRUE(flags.hiddenToTray);

    logic.cancel();
    EXPECT_EQ(settings.text(K::Win03State), "1");
    EXPECT_EQ(view.state, WindowState::Normal);
}

// TaskUse keeps its default here, so even with a tray icon present the minimised dialog stays
// visible and is not marked hidden.
TEST_F(SettingsDialogTest, MinimisedWithoutTheTraySettingItStaysMinimised)
{
    flags.trayIconAdded = true;
    openDialog();
    view.state = WindowState::Minimized;
    logic.onResize();
    EXPECT_TRUE(view.visible);
    EXPECT_FALSE(flags.hiddenToTray);
    logic.cancel();
    EXPECT_EQ(settings.text(K::Win03State), "1");
}

// Maximising is undone to Normal and the fixed size is reapplied exactly once.
TEST_F(SettingsDialogTest, ItCannotBeMaximisedOrResized)
{
    logic.onLoad();
    view.state = WindowState::Maximized;
    logic.onResize();
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_EQ(view.sizeKept, 1);
}

// A left of -600 is raised to 0. A top of 11000 plus the height of 5955 overruns 11520, so the top
// becomes 11520 - 5955 = 5565.
TEST_F(SettingsDialogTest, AClickOnTheDialogPullsItOntoTheScreen)
{
    view.moveTo(-600, 11000);
    logic.onBackgroundClick();
    EXPECT_EQ(view.place.left, 0);
    EXPECT_EQ(view.place.top, 11520 - 5955);
}

} // namespace
} // namespace qc
