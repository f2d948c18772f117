/*
 * Tests DisplayCommands, which reads display keys from script lines. A key goes through stage,
 * check, apply and clear in that order: stage records a raw value, check turns it into an accepted
 * value or "reset", apply sends it to the fake display, and clear empties the staged values. Keys
 * are numbered 1 to 13 by slot. The same object also works out a shelter place beside the
 * controller window and moves the display there and back.
 */
#include "presentation/displaycommands.h"
#include "script/keynames.h"
#include "script/script.h"

#include "doubles/defaultsettings.h"
#include "doubles/fakedisplayport.h"
#include "doubles/fakefiles.h"
#include "doubles/fakefontprobe.h"
#include "doubles/fakescreen.h"
#include "doubles/recordingmessagebox.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using K = SettingKey;

class DisplayCommandsTest : public ::testing::Test {
protected:
    DisplayCommandsTest()
    {
        // The script's title line supplies the caption that a reset restores, "Night Show".
        files.put("/show/s.txt", {"'qc-title Night Show", "text"});
        script.setLocation(ScriptLocation::ofPath("/show/s.txt"));
        script.load();
    }

    // Stages one key through its script line.
    void stage(int slot, const QString& value)
    {
        // Slots start at 1, but the name table starts at 0, so slot 1 takes the first name.
        const QString name = kDisplayKeyNames[std::size_t(slot - 1)];
        ASSERT_TRUE(commands.stage({QStringLiteral("@qc-set %1=\"%2\"").arg(name, value), LineKind::Command,
                                    Command::Set}));
    }

    // Stages one key as a script line would, then checks and applies it.
    void run(int slot, const QString& value)
    {
        stage(slot, value);
        commands.check();
        commands.apply();
        commands.clear();
    }

    QString checked(int slot, const QString& value)
    {
        stage(slot, value);
        commands.check();
        // Staged values are indexed by the slot number itself, not by slot minus one.
        const QString result = commands.staged().values[std::size_t(slot)];
        commands.clear();
        return result;
    }

    test::FakeFiles files;
    test::RecordingMessageBox messages;
    Script script{files, files, messages};
    Settings settings = test::defaultSettings();
    test::FakeDisplayPort display;
    test::FakeControllerPlace controller;
    // The screen is 19200 × 14400, and every percentage below is taken of this. For example, 50 %
    // of the width is 9600.
    test::FakeScreen screen{19200, 14400};
    // IPAGothic is a font that exists here. An unknown font name is checked down to IPAPGothic.
    test::FakeFontProbe fonts{{QStringLiteral("IPAGothic")}, QStringLiteral("IPAPGothic")};
    QList<int> clipSwitches;
    // The clip switch callback records each value it is given, so tests can read the last one.
    DisplayCommands commands{{settings, script, display, controller, [this](int v) { clipSwitches << v; }},
                             screen, fonts};
};

// Font sizes outside the accepted range become 20, and 12.5 is cut to 12. Only "1" turns on the
// on/off keys. Colours are padded to six digits and upper-cased, and a bad colour becomes that
// slot's default. left 250 and width 0.5 become reset. A caption is cut to 80 characters.
TEST_F(DisplayCommandsTest, ChecksEachKey)
{
    const struct {
        int slot;
        QString value;
        QString expected;
    } cases[] = {
        {2, "7", "20"},       {2, "100", "20"},     {2, "12.5", "12"},    {2, "99999", "20"},
        {2, "RESET", "reset"}, {3, "1", "1"},        {3, "2", "0"},        {4, "-1", "0"},
        {5, "F00", "000F00"}, {5, "12345G", "000000"}, {6, "zz", "FFFFFF"}, {6, "ffffff", "FFFFFF"},
        {7, "50", "50"},      {7, "250", "reset"},  {7, "-100", "-100"},  {8, "12.50", "12.50"},
        {9, "0.5", "reset"},  {9, "100", "100"},    {10, "Reset", "reset"}, {11, "1", "1"},
        {11, "3", "0"},       {12, QString(100, u't'), QString(80, u't')}, {13, "1", "1"},
        {13, "x", "0"},       {1, "IPAGothic", "IPAGothic"}, {1, "NoSuchFace", "IPAPGothic"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checked(c.slot, c.value), c.expected) << c.slot << " " << c.value.toStdString();
}

// apply with nothing checked leaves the display where it started: left 1000, no caption.
TEST_F(DisplayCommandsTest, NothingIsAppliedWithoutACheckedValue)
{
    commands.apply();
    EXPECT_EQ(display.place.left, 1000);
    EXPECT_TRUE(display.caption.isEmpty());
}

// top 12.5 % of 14400 is 1800, and height 1 % is 144, which is raised to the 1500 minimum. After
// reset, left reads the saved setting 4321. The saved width 1000 is again raised to the 2000
// minimum.
TEST_F(DisplayCommandsTest, PlaceAndSizeArePercentagesOfTheScreen)
{
    run(7, "50");
    EXPECT_EQ(display.place.left, 9600);
    run(7, "-100");
    EXPECT_EQ(display.place.left, -19200);   // nothing keeps it on the screen
    run(8, "12.5");
    EXPECT_EQ(display.place.top, 1800);
    run(9, "5");
    EXPECT_EQ(display.place.width, 2000);    // 960 asked, the minimum given
    run(10, "1");
    EXPECT_EQ(display.place.height, 1500);
    run(9, "50");
    EXPECT_EQ(display.place.width, 9600);
    settings.setText(K::Win02Left, "4321");
    settings.setText(K::Win02Width, "1000");
    run(7, "reset");
    run(9, "reset");
    EXPECT_EQ(display.place.left, 4321);
    EXPECT_EQ(display.place.width, 2000);
}

// stageReset followed by check and apply brings back the settings font, size 20, plain text, the
// default colours and the script title as the caption. It also sets the clip switch to 1.
TEST_F(DisplayCommandsTest, LookKeysAndTheirResets)
{
    run(1, "IPAGothic");
    run(2, "30");
    run(3, "1");
    run(4, "1");
    run(5, "ff8000");
    run(6, "203060");
    run(12, "On air");
    EXPECT_EQ(display.fontName, "IPAGothic");
    EXPECT_EQ(display.fontSize, 30);
    EXPECT_TRUE(display.bold);
    EXPECT_TRUE(display.italic);
    EXPECT_EQ(display.foreColor, "FF8000");
    EXPECT_EQ(display.backColor, "203060");
    EXPECT_EQ(display.caption, "On air");

    commands.stageReset();
    commands.check();
    commands.apply();
    EXPECT_EQ(display.fontName, settings.text(K::ShowTxtFName));
    EXPECT_EQ(display.fontSize, 20);
    EXPECT_FALSE(display.bold);
    EXPECT_EQ(display.foreColor, "000000");
    EXPECT_EQ(display.backColor, "FFFFFF");
    EXPECT_EQ(display.caption, "Night Show");
    EXPECT_EQ(clipSwitches.last(), 1);          // back to ShowTxtClip
}

TEST_F(DisplayCommandsTest, ClipKeySetsTheClipSwitch)
{
    run(11, "0");
    EXPECT_EQ(clipSwitches, QList<int>({0}));
}

// The shelter is 2000 × 1500 and sits 100 from the controller. Below: 200 + 1000 + 100 = 1300.
// Above: 12000 − 1500 − 100 = 10400. Right-aligned: 15000 + 4000 − 2000 = 17000. In the last row
// the centre is 6000 + 2000 = 8000, past 40 % of 19200 (7680), so the shelter is right-aligned at
// 10000 − 2000 = 8000.
TEST_F(DisplayCommandsTest, ShelterQuadrants)
{
    const struct {
        WindowRect controller;
        int left;
        int top;
    } cases[] = {
        {{100, 200, 4000, 1000}, 100, 1300},                   // upper left: below, left-aligned
        {{15000, 200, 4000, 1000}, 17000, 1300},               // upper right: below, right-aligned
        {{100, 12000, 4000, 1000}, 100, 10400},                // lower left: above
        {{15000, 12000, 4000, 1000}, 17000, 10400},            // lower right: above, right-aligned
        {{6000, 200, 4000, 1000}, 8000, 1300},                 // centre past 40 %, short of half: right
    };
    for (const auto& c : cases) {
        controller.rect = c.controller;
        commands.refreshShelterRect();
        ASSERT_TRUE(commands.shelterRect());
        EXPECT_EQ(commands.shelterRect()->left, c.left);
        EXPECT_EQ(commands.shelterRect()->top, c.top);
        EXPECT_EQ(commands.shelterRect()->width, 2000);
        EXPECT_EQ(commands.shelterRect()->height, 1500);
    }
}

// While sheltered, place keys are ignored. followShelter moves the display to the refreshed
// shelter place. leaveShelter and a reset of slot 13 both bring back the starting place.
// forgetShelter also drops the shelter place itself.
TEST_F(DisplayCommandsTest, ShelterMovesFollowsAndComesBack)
{
    controller.rect = WindowRect{15000, 12000, 4000, 1000};
    commands.refreshShelterRect();
    run(13, "1");
    EXPECT_TRUE(commands.isSheltered());
    EXPECT_EQ(display.place.left, 17000);
    EXPECT_EQ(display.place.top, 10400);
    EXPECT_EQ(display.place.width, 2000);
    EXPECT_EQ(display.place.height, 1500);

    run(7, "10");                              // ignored while sheltered
    EXPECT_EQ(display.place.left, 17000);

    controller.rect = WindowRect{100, 200, 4000, 1000};
    commands.refreshShelterRect();
    commands.followShelter();
    EXPECT_EQ(display.place.left, 100);
    EXPECT_EQ(display.place.top, 1300);

    commands.leaveShelter();
    EXPECT_FALSE(commands.isSheltered());
    EXPECT_EQ(display.place.left, 1000);
    EXPECT_EQ(display.place.width, 8000);

    run(13, "1");
    run(13, "RESET");
    EXPECT_FALSE(commands.isSheltered());
    EXPECT_EQ(display.place.width, 8000);
    run(13, "1");
    commands.forgetShelter();
    EXPECT_FALSE(commands.isSheltered());
    EXPECT_FALSE(commands.shelterRect());
}

// check alone leaves work pending, and clear must drop both the values and the flags.
TEST_F(DisplayCommandsTest, ClearEmptiesTheStagedValues)
{
    stage(2, "30");
    commands.check();
    EXPECT_TRUE(commands.isPending());
    commands.clear();
    EXPECT_EQ(commands.staged().values[2], "");
    EXPECT_FALSE(commands.staged().anyKeySet);
    EXPECT_FALSE(commands.isPending());
}

} // namespace
} // namespace qc
