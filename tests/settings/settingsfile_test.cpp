/*
 * Checks SettingsFile as it reads and writes the settings file, using fake files, screen, font
 * probe, message box and first-run windows. On reading, each value is checked: one out of range
 * takes its fallback without a message, and one that cannot be read shows a single read-error
 * message and takes its default. Window places the file lacks are measured as on a first run.
 * Writing puts out the section header and then one line per key in key order, and what is written
 * reads back the same.
 */
#include "settings/settingrules.h"
#include "settings/settingsfile.h"

#include "doubles/fakefiles.h"
#include "doubles/fakefirstrunwindows.h"
#include "doubles/fakefontprobe.h"
#include "doubles/fakescreen.h"
#include "doubles/recordingmessagebox.h"
#include "qtprinters.h"

#include <QRect>

#include <gtest/gtest.h>

namespace qc {
namespace {

using K = SettingKey;

const QString kIni = QStringLiteral("/prog/QCST.INI");

class SettingsFileTest : public ::testing::Test {
protected:
    void read(const QStringList& overrides = {})
    {
        // The second path is what InitDir falls back to, as the first-run test shows.
        settingsFile.read(settings, {kIni, QStringLiteral("/prog/")}, windows, overrides);
    }

    void readFile(const QStringList& lines)
    {
        // Every file used here starts with the section header, so lines passed in need not give
        // it.
        files.put(kIni, QStringList{"[QCST]"} + lines);
        read();
    }

    test::FakeFiles files;
    test::RecordingMessageBox messages;
    test::FakeScreen screen{15360, 11520};
    test::FakeFontProbe fonts;
    test::FakeFirstRunWindows windows;
    // The same FakeFiles is passed twice, so files put here are what is read and what is written
    // can be read back.
    SettingsFile settingsFile{files, files, messages, screen, fonts};
    Settings settings;
};

TEST_F(SettingsFileTest, FirstRunPlacesTheWindowsFromTheScreen)
{
    read();
    // With no file, the windows are measured exactly once to place them.
    EXPECT_EQ(windows.measured, 1);
    EXPECT_EQ(settings.text(K::Win02Width), "11059");
    EXPECT_EQ(settings.text(K::Win02Height), "4838");
    // Centred for their own sizes.
    EXPECT_EQ(settings.text(K::Win00Left), QString::number((15360 - 5280) / 2));
    EXPECT_EQ(settings.text(K::Win00Top), QString::number((11520 - 3135) / 2));
    EXPECT_EQ(settings.text(K::Win03Left), QString::number((15360 - 7000) / 2));
    EXPECT_EQ(settings.text(K::Win03Top), QString::number((11520 - 6000) / 2));
    // The controller towards the bottom right, the display at the right edge.
    EXPECT_EQ(settings.text(K::Win01Left), "8520");    // 0.75 x 11360
    EXPECT_EQ(settings.text(K::Win01Top), "8472");     // 0.89 x 9520 = 8472.8
    EXPECT_EQ(settings.text(K::Win02Left), "4137");    // 0.962 x 4301 = 4137.562
    EXPECT_EQ(settings.text(K::Win02Top), "3908");     // 0.585 x 6682 = 3908.97
    EXPECT_EQ(settings.winTuneWidth, 330);
    EXPECT_EQ(settings.winTuneHeight, 660);
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 10);
    EXPECT_EQ(settings.integer(K::ShowTxtClip), 1);
    EXPECT_EQ(settings.text(K::InitDir), "/prog/");
    EXPECT_EQ(settings.text(K::ShowTxtFName), "ＭＳ Ｐゴシック");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SettingsFileTest, ValuesAreCheckedOnReading)
{
    readFile({"ShowTxtFSize=100", "ShowTxtFBold=1", "ShowTxtFColor=12345G", "ShowTxtBColor=",
              "ShowTxtBreak=8.5", "InitDir=relative/folder", "ShowTxtFName=NoSuchFace",
              "ShowTxtClipSpace=" + QString(90, u'、'), "Win00Left=99999", "Win01Top=-5",
              "ShowTxtVoiceSoft=/opt/voice/run.sh", "Win01State=1"});
    // The values below are only out of range or wrong, so they take their fallbacks without a
    // message: the size of 100 becomes 20, the relative folder the program's folder, and the 90
    // clip characters are cut to 80.
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 20);
    EXPECT_EQ(settings.integer(K::ShowTxtFBold), 1);
    EXPECT_EQ(settings.text(K::ShowTxtFColor), "000000");
    EXPECT_EQ(settings.text(K::ShowTxtBColor), "FFFFFF");
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 8);          // half to even
    EXPECT_EQ(settings.text(K::InitDir), "/prog/");
    EXPECT_EQ(settings.text(K::ShowTxtFName), "IPAPGothic");  // the face really used
    EXPECT_EQ(settings.text(K::ShowTxtClipSpace), QString(80, u'、'));
    // Places off the screen go to half its width or height: 15360 / 2 and 11520 / 2.
    EXPECT_EQ(settings.text(K::Win00Left), "7680");
    EXPECT_EQ(settings.text(K::Win01Top), "5760");
    EXPECT_EQ(settings.text(K::ShowTxtVoiceSoft), "/opt/voice/run.sh");
    EXPECT_EQ(settings.text(K::Win01State), "1");             // states are taken as read
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A file without (some of) the windows' places places those windows as a first run does;
// the places it gives stand, even where they were out of reach and went to the centre.
TEST_F(SettingsFileTest, PlacesTheFileLacksAreTheFirstRunsOwn)
{
    read();
    Settings firstRun = settings;
    files.put(kIni, {"[QCST]", "ShowTxtBreak=3", "Win01Left=99999", "Win02Top=1500"});
    // Cleared so that the count checked next belongs to the second read only.
    windows.measured = 0;
    read();
    EXPECT_EQ(windows.measured, 1);
    for (const K key : {K::Win00Left, K::Win00Top, K::Win01Top, K::Win02Left, K::Win03Left, K::Win03Top})
        EXPECT_EQ(settings.text(key), firstRun.text(key)) << int(key);
    EXPECT_EQ(settings.text(K::Win01Left), "7680");  // given, out of reach: the centre
    EXPECT_EQ(settings.text(K::Win02Top), "1500");

    readFile({"Win00Left=1", "Win00Top=2", "Win01Left=3", "Win01Top=4", "Win02Left=5", "Win02Top=6",
              "Win03Left=7", "Win03Top=8"});
    // Expected to be still 1 from the previous read, since this read measured nothing.
    EXPECT_EQ(windows.measured, 1) << "a file with every place measures nothing";
    EXPECT_EQ(settings.text(K::Win01Top), "4");
}

// The first run's places never put the controller over the display window, on the usual
// screens of a streamer's desk, with the controller's real size and a window manager's frame.
TEST(SettingsFirstRunPlaces, TheControllerNeverCoversTheDisplayWindow)
{
    // Each screen size in pixels is made into twips by a factor of 15 on both axes.
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1366, 768}, {1280, 800}, {1280, 720}}) {
        test::FakeFiles files;
        test::RecordingMessageBox messages;
        test::FakeScreen screen{width * 15, height * 15};
        test::FakeFontProbe fonts;
        test::FakeFirstRunWindows windows;
        // The design sizes plus an allowance for a window frame, as the comment above says.
        windows.designSizes.controllerWidth = 9015 + 30;
        windows.designSizes.controllerHeight = 1005 + 330;
        Settings settings;
        SettingsFile(files, files, messages, screen, fonts)
            .read(settings, {kIni, QStringLiteral("/prog/")}, windows);
        const QRect display(settings.text(K::Win02Left).toInt(), settings.text(K::Win02Top).toInt(),
                            settings.text(K::Win02Width).toInt(), settings.text(K::Win02Height).toInt());
        const QRect controller(settings.text(K::Win01Left).toInt(), settings.text(K::Win01Top).toInt(),
                               windows.designSizes.controllerWidth, windows.designSizes.controllerHeight);
        EXPECT_FALSE(display.intersects(controller)) << width << "x" << height;
        // QRect::bottom is top + height - 1, so this holds when the whole controller ends within
        // the screen's height.
        EXPECT_LE(controller.bottom(), screen.heightTwips()) << width << "x" << height;
    }
}

TEST_F(SettingsFileTest, OnlyExactKeyLinesCount)
{
    // The lowercase key and the lines with blanks around the key or the equals sign are ignored;
    // only the three exact lines count.
    readFile({"showtxtbreak=3", "ShowTxtBreak = 4", " ShowTxtBreak=5", "ShowTxtBreak=6",
              "ShowTxtBreak=7", "Unknown=1"});
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 7);   // the last occurrence wins
}

TEST_F(SettingsFileTest, TaskRefreshIsKeptWithoutTheTray)
{
    readFile({"TaskUse=0", "TaskRefresh=2"});
    EXPECT_EQ(settings.integer(K::TaskUse), 0);
    EXPECT_EQ(settings.integer(K::TaskRefresh), 2);
}

TEST_F(SettingsFileTest, WinTuneRule)
{
    const struct {
        QStringList lines;
        int width;
        int height;
    } cases[] = {
        {{"WinTuneAddWidth=-50", "WinTuneAddHeight=20"}, 160, 620},
        {{"WinTuneAddWidth=300", "WinTuneAddHeight=10"}, 330, 660},   // out of range: the defaults
        {{"WinTuneAddWidth=40"}, 330, 660},                           // only one: the defaults
        {{"WinTuneAddWidth=", "WinTuneAddHeight=5"}, 330, 660},
        {{"WinTuneAddWidth= 12.5 ", "WinTuneAddHeight=0"}, 222, 600}, // kept as written, read strictly
    };
    for (const auto& c : cases) {
        // Reset for each case so that no allowance from an earlier case stays in force.
        settings = Settings();
        readFile(c.lines);
        EXPECT_EQ(settings.winTuneWidth, c.width) << c.lines.join(' ').toStdString();
        EXPECT_EQ(settings.winTuneHeight, c.height) << c.lines.join(' ').toStdString();
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SettingsFileTest, AValueThatCannotBeReadTellsTheOperatorOnceAndTheRestIsStillChecked)
{
    readFile({"ShowTxtFColor=xyz", "ShowTxtBreak=3", "ShowTxtFSize=40000", "ShowTxtBColor=123",
              "Win00Left=1e300"});
    // Several bad values give only one message, and the keys after them are still read.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "設定ファイル読み込みエラーです。");
    EXPECT_EQ(messages.shown[0].title, "QCST");
    EXPECT_EQ(settings.text(K::ShowTxtFSize), "20");
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 20);
    EXPECT_EQ(settings.text(K::ShowTxtFColor), "000000");
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 3);
    // A short colour is padded with zeros rather than refused.
    EXPECT_EQ(settings.text(K::ShowTxtBColor), "000123");
    EXPECT_EQ(settings.text(K::Win00Left), QString::number(15360 / 2));
}

// A value that cannot be read takes the key's default, which is what the next save writes:
// the same message never comes back at the next start, and no window ever gets the bad value.
struct UnreadableCase {
    const char* lines;  // separated by "|"
    SettingKey key;
    const char* inForce;
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.lines;
}

class UnreadableValues : public SettingsFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableValues, TakeTheirDefaultAndTheNextSaveRepairsTheFile)
{
    const UnreadableCase& c = GetParam();
    // A case may need more than one line, as the WinTune pair does.
    const QStringList bad = QString::fromLatin1(c.lines).split(u'|');
    readFile(bad + QStringList{"ShowTxtBreak=3", "Win03Top=100"});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(settings.text(c.key), QString::fromLatin1(c.inForce));
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 3) << "a later key was left unchecked";
    EXPECT_EQ(settings.text(K::Win03Top), "100");

    settingsFile.write(settings, kIni);
    // The next save writes the default in place of the bad line, so that line is no longer in the
    // file.
    EXPECT_FALSE(files.contents(kIni).contains(bad.first()));
    messages.shown.clear();
    read();
    // Reading the saved file shows no message and gives the same value.
    EXPECT_TRUE(messages.shown.empty()) << "the saved file still cannot be read";
    EXPECT_EQ(settings.text(c.key), QString::fromLatin1(c.inForce));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnreadableValues,
    ::testing::Values(UnreadableCase{"Win00Left=1e300", K::Win00Left, "7680"},
                      UnreadableCase{"Win01Left=1e300", K::Win01Left, "7680"},
                      UnreadableCase{"Win03Left=1e300", K::Win03Left, "7680"},
                      UnreadableCase{"Win02Top=-1e300", K::Win02Top, "5760"},
                      UnreadableCase{"Win02Width=1e10", K::Win02Width, "11059"},
                      UnreadableCase{"Win02Height=1e10", K::Win02Height, "4838"},
                      UnreadableCase{"WinTuneAddWidth=abc|WinTuneAddHeight=10", K::WinTuneAddWidth, "120"},
                      UnreadableCase{"ShowTxtFSize=40000", K::ShowTxtFSize, "20"},
                      UnreadableCase{"TaskRefresh=1e9", K::TaskRefresh, "1"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(SettingsFileTest, AWinTuneThatIsNotANumberLeavesBothAllowancesAtTheirDefaults)
{
    readFile({"WinTuneAddWidth=abc", "WinTuneAddHeight=10"});
    ASSERT_EQ(messages.shown.size(), 1);
    // The height allowance reverts to its default of 60 too, although its own line was readable.
    EXPECT_EQ(settings.text(K::WinTuneAddHeight), "60");
    EXPECT_EQ(settings.winTuneWidth, 330);
    EXPECT_EQ(settings.winTuneHeight, 660);
}

TEST_F(SettingsFileTest, AFileOfBinaryDataIsAReadErrorNotSilentDefaults)
{
    // One line of NULs rejects the whole file: ShowTxtBreak=3 after it is not taken, and the
    // default 10 stays.
    readFile({QString(40, QChar(0)), "ShowTxtBreak=3"});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 10);
    // The rejected file is reported as a single empty key.
    EXPECT_EQ(settingsFile.unreadableKeys(), QStringList({QString()}));
}

TEST_F(SettingsFileTest, AnUnreadableFileKeepsTheDefaults)
{
    files.putUnreadable(kIni);
    read();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 10);
    // A file that exists but cannot be read is not a first run, so nothing is measured.
    EXPECT_EQ(windows.measured, 0);
}

TEST_F(SettingsFileTest, OverridesAreCheckedEvenOnAFirstRun)
{
    read({"ShowTxtBreak=2", "ShowTxtClip=0", "ShowTxtFSize=7"});
    EXPECT_EQ(windows.measured, 1);
    EXPECT_EQ(settings.integer(K::ShowTxtBreak), 2);
    EXPECT_EQ(settings.integer(K::ShowTxtClip), 0);
    // The override of 7 is checked like a file value and gives the fallback 20.
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 20);
}

TEST_F(SettingsFileTest, WritesEveryKeyInOrder)
{
    read();
    settings.setInteger(K::ShowTxtBreak, 4);
    settingsFile.write(settings, kIni);
    const QStringList written = files.contents(kIni);
    // One header line, then one line for each key.
    ASSERT_EQ(written.size(), 35);
    EXPECT_EQ(written[0], "[QCST]");
    EXPECT_EQ(written[1], "Win00State=0");
    // The integer form set with setInteger is what gets written.
    EXPECT_EQ(written[27], "ShowTxtBreak=4");       // the integer form is what is saved
    EXPECT_EQ(written[34], "ShowTxtVoiceSoftAuto=0");
    for (int i = 0; i < kSettingCount; ++i)
        EXPECT_TRUE(written[i + 1].startsWith(QString(settingName(settingKeyAt(i))) + u'='));
}

TEST_F(SettingsFileTest, AMinimisedControllerOrDialogIsRememberedAsAMinimisedMainWindow)
{
    read();
    // Set as text so that the written states reflect only what write does with them.
    settings.setText(K::Win01State, QStringLiteral("1"));
    settings.setText(K::Win03State, QStringLiteral("1"));
    settingsFile.write(settings, kIni);
    const QStringList written = files.contents(kIni);
    // The minimised controller and dialog are saved as the main window minimised and as not
    // minimised themselves.
    EXPECT_TRUE(written.contains("Win00State=1"));
    EXPECT_TRUE(written.contains("Win01State=0"));
    EXPECT_TRUE(written.contains("Win03State=0"));
}

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackTheSame)
{
    readFile({"ShowTxtFSize=33", "ShowTxtFColor=ff8000", "Win02Left=1234", "ShowTxtClipSpace=、、",
              "WinTuneAddWidth=-10", "WinTuneAddHeight=15", "Stale=1"});
    settingsFile.write(settings, kIni);
    const QStringList first = files.contents(kIni);
    // The unknown key Stale was read but is not written again.
    EXPECT_FALSE(first.join('\n').contains("Stale"));   // unknown keys are not written again
    Settings reread;
    // Cleared so that the second read starts from defaults, not from the values of the first.
    settings = reread;
    read();
    settingsFile.write(settings, kIni);
    // The second write equals the first, so the values written read back the same.
    EXPECT_EQ(files.contents(kIni), first);
    EXPECT_EQ(settings.integer(K::ShowTxtFSize), 33);
    // The colour is kept in capital letters.
    EXPECT_EQ(settings.text(K::ShowTxtFColor), "FF8000");
}

TEST_F(SettingsFileTest, AFailedWriteTellsTheOperator)
{
    read();
    // After this every write fails, so the write below must show exactly one message.
    files.failWrites(true);
    settingsFile.write(settings, kIni);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "設定ファイル書き込みエラーです。");
}

} // namespace
} // namespace qc
