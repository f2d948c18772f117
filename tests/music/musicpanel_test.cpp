/*
 * Tests MusicPanelLogic over a fake view inside MusicRig, where a two-step script shows the panel
 * with bgm\a.mp3 on channel 0 and then names a sound file. Clicks on the panel write to the
 * channel's music record, to the engine and to the view, and the tests check all three together
 * with the media commands that result. Ticking the rig's timers makes the panel re-read the
 * position, which it uses to colour the four quarters of the bar and the strip. Channel switching,
 * closing and reloading the panel, and key handling are checked against what happens to channel
 * 0's playback.
 */
#include "music/musicengine.h"
#include "music/musicpanellogic.h"

#include "music/musicrig.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using namespace musicslot;
using test::MusicRig;

// A shown panel with a.mp3 on channel 0, as a script's first step leaves it.
class MusicPanel : public ::testing::Test {
protected:
    // Runs the script's first step, which shows the panel and opens a.mp3, then drops the commands
    // that step produced.
    MusicPanel()
    {
        rig.nextAndPause();
        rig.takeCommands();
    }

    MusicPanelLogic& panel() { return *rig.panel(); }
    test::FakeMusicPanelView& view() { return *rig.view(); }
    // The media commands minus Status queries, so the tests compare only the actions the panel
    // caused.
    QStringList actions()
    {
        QStringList acted;
        for (const QString& command : rig.takeCommands()) {
            if (!command.startsWith(u"Status"))
                acted << command;
        }
        return acted;
    }
    // Sets the position the device reports and ticks every timer, so the panel's position timer
    // re-reads it and redraws the bar.
    void setPosition(const char* ms)
    {
        rig.media.answers[QStringLiteral("Status qcMusicCh0 position")] = QString::fromLatin1(ms);
        rig.timers.tickAll();
    }

    // The file paths use backslashes and are resolved under the script's folder, so fx\ding.wav
    // plays as /show/fx/ding.wav.
    MusicRig rig{{"@qc-musicset show=\"on\" musicfilename=\"bgm\\a.mp3\"", "A", "",
                  "@qc-musicset soundfilename=\"fx\\ding.wav\"", "B"}};
};

// One starting volume and the volume expected after ▲ and after ▼; empty means the click leaves
// the view, the engine and the record untouched.
struct VolumeCase {
    const char* volume;
    const char* up;    // "" when ▲ does nothing
    const char* down;  // "" when ▼ does nothing
};

class VolumeSteps : public MusicPanel, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeSteps, UpToTheNextTenDownToTheTenBelowWithin0To200)
{
    const VolumeCase c = GetParam();
    for (const bool up : {true, false}) {
        const QString expected = QString::fromLatin1(up ? c.up : c.down);
        // Before each click the record is set to the case's volume, and the view and the engine
        // are set to sentinel values ("before", "77"), so a refused click can be told apart from
        // one that writes.
        rig.presentation.musicCommands().records().of(0)[MusicVolume] = QString::fromLatin1(c.volume);
        view().volumeText = QStringLiteral("before");
        rig.musicEngine().setVolumePercent(QStringLiteral("77"));
        up ? panel().volumeUpClicked() : panel().volumeDownClicked();
        const QString unchanged = expected.isEmpty() ? QStringLiteral("before") : expected;
        EXPECT_EQ(view().volumeText, unchanged) << (up ? "up from " : "down from ") << c.volume;
        EXPECT_EQ(rig.musicEngine().volumePercent(), expected.isEmpty() ? QStringLiteral("77") : expected);
        EXPECT_EQ(rig.records().of(0)[MusicVolume], expected.isEmpty() ? QString::fromLatin1(c.volume) : expected);
    }
}

// Steps go to the next ten up and the ten below, within 0 to 200: 95 goes to 100 or 90, and an
// exact 100 goes to 110 or 90. The fraction is dropped first, so 10.5 acts as 10 and goes to 20 or
// 0. Starting volumes outside 0 to 200 refuse both buttons.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeSteps,
                         ::testing::Values(VolumeCase{"95", "100", "90"}, VolumeCase{"100", "110", "90"},
                                           VolumeCase{"200", "", "190"}, VolumeCase{"0", "10", ""},
                                           VolumeCase{"5", "10", "0"}, VolumeCase{"10.5", "20", "0"},
                                           VolumeCase{"-1", "", ""}, VolumeCase{"250", "", ""}));

// Clicking the label after a step down puts 100 back into the view, the engine and the record
// together.
TEST_F(MusicPanel, TheVolumeLabelPutsFullVolumeBack)
{
    panel().volumeDownClicked();
    ASSERT_EQ(view().volumeText, "90");
    panel().volumeLabelClicked();
    EXPECT_EQ(view().volumeText, "100");
    EXPECT_EQ(rig.musicEngine().volumePercent(), "100");
    EXPECT_EQ(rig.records().of(0)[MusicVolume], "100");
}

// With a length of 60000, 25 seeks to 15000. An entry above 100, or one that is not a number, is
// rewritten to 0 and seeks to the start, while an empty entry sends nothing.
TEST_F(MusicPanel, APositionEntryOutside0To100OrWithoutANumberJumpsToTheStart)
{
    rig.media.answers[QStringLiteral("Status qcMusicCh0 position")] = "30000";
    view().entry = "120";
    panel().positionMoveClicked();
    EXPECT_EQ(view().entry, "0");
    EXPECT_EQ(actions().filter(QStringLiteral("Seek")), QStringList({"Seek qcMusicCh0 to 0"}));

    view().entry = "25";
    panel().positionMoveClicked();
    EXPECT_EQ(actions().filter(QStringLiteral("Seek")), QStringList({"Seek qcMusicCh0 to 15000"}));

    view().entry = "abc";
    panel().positionMoveClicked();
    EXPECT_EQ(view().entry, "0");

    view().entry = "";
    rig.takeCommands();
    panel().positionMoveClicked();
    EXPECT_TRUE(actions().isEmpty()) << "an empty entry does nothing";
}

// The quarter is the position as a fraction of the 60000 length: 6000 is 10 %, in quarter 0; 15000
// is 25 %, the start of quarter 1. The end, 60000, marks quarter 3, the last one. After a stop,
// later ticks leave the strip stopped.
TEST_F(MusicPanel, TheBarMarksTheQuarterPlayingAndKeepsItsMarksBetweenQuarters)
{
    panel().playClicked();
    setPosition("6000");  // 10 %
    EXPECT_EQ(view().segmentColors[0], musicpanelcolor::kCurrent);
    EXPECT_EQ(view().stripColor, musicpanelcolor::kPlaying);
    setPosition("14700");  // 24.5 %: between the first and the second quarter
    EXPECT_EQ(view().segmentColors[0], musicpanelcolor::kCurrent);
    EXPECT_EQ(view().segmentColors[1], musicpanelcolor::kSegment);
    setPosition("15000");  // 25 %
    EXPECT_EQ(view().segmentColors[0], musicpanelcolor::kSegment);
    EXPECT_EQ(view().segmentColors[1], musicpanelcolor::kCurrent);
    setPosition("60000");  // the end
    EXPECT_EQ(view().segmentColors[3], musicpanelcolor::kCurrent);

    panel().stopClicked();
    EXPECT_EQ(view().stripColor, musicpanelcolor::kStopped);
    rig.timers.tickAll();
    EXPECT_EQ(view().stripColor, musicpanelcolor::kStopped);
}

// Switching to channel 1 shows its empty settings, a fixed title, no bar segments and no position
// timer, while channel 0 goes on playing. Switching back restores channel 0's top check, volume,
// file title and timer.
TEST_F(MusicPanel, SwitchingToTheOtherChannelShowsItsSettingsWhileChannelZeroPlaysOn)
{
    panel().playClicked();
    panel().volumeDownClicked();
    panel().topClicked(true);
    rig.timers.tickAll();
    ASSERT_EQ(view().stripColor, musicpanelcolor::kPlaying);
    rig.takeCommands();

    panel().channelLabelClicked();
    EXPECT_EQ(view().channelText, "Ch-1");
    EXPECT_EQ(rig.records().panelChannel, 1);
    // The panel's channel changes while the commands' channel stays 0, so the script's commands
    // still address channel 0.
    EXPECT_EQ(rig.records().commandChannel, 0) << "the commands keep their channel";
    EXPECT_EQ(rig.musicEngine().channel(), "1");
    EXPECT_FALSE(view().topChecked);
    EXPECT_EQ(view().title, "音楽");
    EXPECT_FALSE(view().segmentsVisible);
    EXPECT_FALSE(panel().positionTimerEnabled());
    EXPECT_EQ(view().stripColor, musicpanelcolor::kStopped);
    EXPECT_TRUE(actions().filter(QStringLiteral("Stop")).isEmpty()) << "switching never stops channel 0";

    panel().channelLabelClicked();
    EXPECT_EQ(view().channelText, "Ch-0");
    EXPECT_TRUE(view().topChecked);
    EXPECT_EQ(view().volumeText, "90");
    EXPECT_EQ(view().title, "a.mp3");
    EXPECT_TRUE(panel().positionTimerEnabled());
}

// Closing the panel while channel 1 is current sends neither Stop nor Close to channel 0, and
// channel 0's play flag stays set. The record's file name is cleared all the same.
TEST_F(MusicPanel, ClosingWhileChannelOneIsCurrentLeavesChannelZeroPlaying)
{
    panel().playClicked();
    panel().channelLabelClicked();
    rig.takeCommands();
    rig.windows.unloadMusicPanel();
    const QStringList acted = actions();
    EXPECT_FALSE(acted.contains("Stop qcMusicCh0")) << acted.join(u'\n').toStdString();
    EXPECT_FALSE(acted.contains("Close qcMusicCh0"));
    EXPECT_EQ(rig.musicEngine().channel(), "1");
    EXPECT_EQ(rig.panelState(), ShowState::NotLoaded);
    EXPECT_EQ(rig.records().of(0)[MusicFileName], "");
    EXPECT_TRUE(rig.channelState(0).playFlag);
}

// Closing stops the current channel, and the next load closes channel 0 and resets the engine to
// channel 0 at 100 %.
TEST_F(MusicPanel, ClosingStopsTheCurrentChannelAndTheNextLoadClosesChannelZero)
{
    panel().playClicked();
    rig.takeCommands();
    rig.windows.unloadMusicPanel();
    EXPECT_TRUE(actions().contains("Stop qcMusicCh0"));
    rig.windows.loadMusicPanel();
    EXPECT_TRUE(actions().contains("Close qcMusicCh0"));
    EXPECT_EQ(rig.musicEngine().channel(), "0");
    EXPECT_EQ(view().volumeText, "100");
}

// The sound button needs the second script step's file; on channel 1, which holds no file, play
// and stop send nothing.
TEST_F(MusicPanel, PlayStopAndSoundDoNothingWithoutTheirFiles)
{
    panel().soundClicked();
    EXPECT_TRUE(rig.waves.played.isEmpty());
    rig.nextAndPause();  // the sound file
    panel().soundClicked();
    EXPECT_EQ(rig.waves.played, QStringList({"/show/fx/ding.wav"}));

    panel().channelLabelClicked();  // channel 1 holds no file
    rig.takeCommands();
    panel().playClicked();
    panel().stopClicked();
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(MusicPanel, CheckBoxesWriteTheirChannelsRecordAndTheEngine)
{
    panel().repeatClicked(true);
    EXPECT_EQ(rig.records().of(0)[MusicRepeat], "1");
    EXPECT_EQ(rig.musicEngine().repeat(), "1");
    panel().repeatClicked(false);
    EXPECT_EQ(rig.musicEngine().repeat(), "0");
}

// Segment 2 starts at half the 60000 length, so the seek goes to 30000.
TEST_F(MusicPanel, AQuarterOfTheBarJumpsToItsStart)
{
    panel().segmentClicked(2);
    EXPECT_EQ(actions().filter(QStringLiteral("Seek")), QStringList({"Seek qcMusicCh0 to 30000"}));
}

// '/' is handled and shows frmMi02 without quitting, and an unknown key is not handled. Esc sets
// the quitting flag and unloads the panel.
TEST_F(MusicPanel, SlashAndCHandTheKeysBackAndEscQuits)
{
    rig.loader.log.clear();
    EXPECT_TRUE(panel().onKeyPress(u'/'));
    EXPECT_TRUE(rig.loader.log.contains("frmMi02.show"));
    EXPECT_FALSE(rig.flags.quitting);
    EXPECT_FALSE(panel().onKeyPress(u'x'));

    EXPECT_TRUE(panel().onKeyPress(QChar(27)));
    EXPECT_TRUE(rig.flags.quitting);
    EXPECT_EQ(rig.panelState(), ShowState::NotLoaded);
}

// The panel does not stay maximised: a resize puts a maximised view back to normal.
TEST_F(MusicPanel, AMaximisedPanelGoesBackToNormal)
{
    view().state = WindowState::Maximized;
    panel().onResize();
    EXPECT_EQ(view().state, WindowState::Normal);
}

} // namespace
} // namespace qc
