/*
 * Tests MediaCommands against a recording media device and a recording wave player. Each test
 * drives the commands, then compares the exact command strings the device received, which
 * takeCommands drains, and the state kept per channel. The fixture also registers itself as the
 * seek hooks, so the timer and position-display calls made by MediaCommands land in hookLog in
 * call order. Answers and failures are keyed by command text on the device and set before the call
 * that sends that command.
 */
#include "music/mediacommands.h"

#include "doubles/recordingmediadevice.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

class Media : public ::testing::Test, protected MusicSeekHooks {
protected:
    // The hooks are set before any test body runs, so every hook call is recorded.
    Media() { media.setSeekHooks(this); }

    void setRepeatTimerEnabled(int channel, bool enabled) override
    {
        // Produces entries such as "timer1 off", the form MovingThePositionKeepsThePlayState
        // compares against.
        hookLog << QStringLiteral("timer%1 %2").arg(channel).arg(enabled ? "on" : "off");
    }
    void showPositionPercent(int channel, double percent) override
    {
        // arg(double) prints 50.0 as "50", giving "show1 50".
        hookLog << QStringLiteral("show%1 %2").arg(channel).arg(percent);
    }

    // Returns the commands sent so far and empties the record, so each check sees only what was
    // sent since the last take.
    QStringList takeCommands() { return std::exchange(device.commands, {}); }

    test::RecordingMediaDevice device;
    test::RecordingWaveSound waves;
    // Declared after device and waves, so both are already built when media is constructed with
    // them.
    MediaCommands media{device, waves};
    QStringList hookLog;
};

TEST(MusicChannels, BadChannelNumbersMeanChannelZero)
{
    // Only 0 and 1 are channels: 1.4 counts as 1, while 1.5, 0.5, negative, huge, non-numeric and
    // empty text all fall to 0.
    const struct {
        const char* text;
        int channel;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"abc", 0}, {"1.5", 0}, {"0.5", 0}, {"1.4", 1},
                 {"99999", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(musicChannelOf(QString::fromLatin1(c.text)), c.channel) << c.text;
    // The alias for any other number, such as 7, is channel 0's.
    EXPECT_EQ(musicAliasOf(1), "qcMusicCh1");
    EXPECT_EQ(musicAliasOf(7), "qcMusicCh0");
}

TEST_F(Media, EachCommandHasItsExactText)
{
    // The path is sent inside double quotes with its space intact. Number arguments given as text,
    // such as "1500", are passed on as written.
    media.mediaOpen(1, "/music/a b.mp3");
    media.mediaClose(0);
    media.mediaPlay(1);
    media.mediaStop(0);
    media.mediaSeekStart(1);
    media.mediaSeekTo(0, "1500");
    media.mediaSetVolume(1, "250");
    media.queryPosition(0);
    media.queryLength(1);
    media.queryModeText(0);
    media.queryVolume(1);
    EXPECT_EQ(takeCommands(), QStringList({"Open \"/music/a b.mp3\" alias qcMusicCh1 type MPEGVideo",
                                           "Close qcMusicCh0", "Play qcMusicCh1", "Stop qcMusicCh0",
                                           "Seek qcMusicCh1 to 0", "Seek qcMusicCh0 to 1500",
                                           "setaudio qcMusicCh1 volume to 250", "Status qcMusicCh0 position",
                                           "Status qcMusicCh1 length", "Status qcMusicCh0 mode",
                                           "Status qcMusicCh1 volume"}));
}

TEST_F(Media, AnUnansweredQueryIsBlankAndReadsAsNothing)
{
    // A query answer is keyed by the exact command text, so it applies only to that channel and
    // query.
    device.answers["Status qcMusicCh0 mode"] = "playing";
    EXPECT_EQ(media.queryModeText(0), "playing");
    device.failing << "Status qcMusicCh0 mode";
    const QString blank = media.queryModeText(0);
    // A failing query reads as 255 spaces and leaves 263 as the last result.
    EXPECT_EQ(blank, QString(255, u' '));
    EXPECT_EQ(media.lastMediaResult(), 263u);
    // Text after a NUL in an answer is ignored, so "1234", NUL, "junk" reads as 1234.
    device.answers["Status qcMusicCh1 length"] = QStringLiteral("1234") + QChar(0) + "junk";
    EXPECT_EQ(media.queryLength(1), 1234);
    device.failing << "Status qcMusicCh1 volume";
    // A failed numeric query reads as 0.
    EXPECT_EQ(media.queryVolume(1), 0);
}

TEST_F(Media, OpeningStoresThePathOnlyWhenTheDeviceTookIt)
{
    // The extension is stored lower-cased: "Song.MP3" gives "mp3".
    media.openMusic(0, "/music/Song.MP3");
    EXPECT_EQ(media.state(0).loadedPath, "/music/Song.MP3");
    EXPECT_EQ(media.state(0).fileExtension, "mp3");
    takeCommands();

    media.openMusic(0, "/music/Song.MP3");         // already loaded: nothing is sent
    EXPECT_TRUE(takeCommands().isEmpty());

    // Opening over a loaded file first sends the close. When the open fails, loadedPath stays
    // empty, so the same path is opened again next time, this time with no close because nothing
    // is loaded.
    device.failing << "Open \"/music/bad.wav\" alias qcMusicCh0 type MPEGVideo";
    media.openMusic(0, "/music/bad.wav");
    EXPECT_EQ(takeCommands(), QStringList({"Close qcMusicCh0", "Open \"/music/bad.wav\" alias qcMusicCh0 type MPEGVideo"}));
    EXPECT_EQ(media.state(0).loadedPath, "");
    EXPECT_EQ(media.lastMediaResult(), 263u);
    media.openMusic(0, "/music/bad.wav");          // not stored: asked again, opened again
    EXPECT_EQ(takeCommands(), QStringList({"Open \"/music/bad.wav\" alias qcMusicCh0 type MPEGVideo"}));

    // A path without a dot gives an empty extension.
    media.openMusic(1, "/music/x");
    EXPECT_EQ(media.state(1).fileExtension, "");
    takeCommands();
    media.openMusic(1, "");                        // closes and leaves the channel empty
    EXPECT_EQ(takeCommands(), QStringList({"Close qcMusicCh1"}));
    EXPECT_EQ(media.state(1).loadedPath, "");
}

TEST_F(Media, StartingStoppingAndRewinding)
{
    media.startMusic(0);                           // nothing loaded: nothing sent
    EXPECT_TRUE(takeCommands().isEmpty());
    media.openMusic(0, "/m/a.ogg");
    // With topFlag set, starting first seeks to 0 and then plays, and playingPath records the
    // file.
    media.state(0).topFlag = true;
    takeCommands();
    media.startMusic(0);
    EXPECT_EQ(takeCommands(), QStringList({"Seek qcMusicCh0 to 0", "Play qcMusicCh0"}));
    EXPECT_EQ(media.state(0).playingPath, "/m/a.ogg");
    media.startMusic(0);                           // already playing
    EXPECT_TRUE(takeCommands().isEmpty());

    // stopMusicToTop clears playingPath and rewinds only a channel that was playing.
    media.stopMusicToTop(0);
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Seek qcMusicCh0 to 0"}));
    EXPECT_EQ(media.state(0).playingPath, "");
    media.stopMusicToTop(0);                       // not playing: the stop alone
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0"}));

    // Without topFlag, start plays from where the channel stands. Stop, resume and rewind each
    // send exactly one command, and playingPath is the file again after resume.
    media.state(0).topFlag = false;
    media.startMusic(0);
    EXPECT_EQ(takeCommands(), QStringList({"Play qcMusicCh0"}));
    media.stopMusic(0);
    media.resumeMusic(0);
    media.rewindMusic(0);
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Play qcMusicCh0", "Seek qcMusicCh0 to 0"}));
    EXPECT_EQ(media.state(0).playingPath, "/m/a.ogg");

    media.closeMusic(0);
    EXPECT_EQ(media.state(0).loadedPath, "");
    EXPECT_EQ(media.state(0).playingPath, "/m/a.ogg");   // the engine stops a channel before closing it
}

TEST_F(Media, VolumeOutOfRangeIsNeitherSilenceNorFull)
{
    // Volumes from 0 to 1000 are sent with the fraction dropped, so 250.5 sends 250. Anything
    // outside that range sends 501, whatever its sign or size.
    const struct {
        double volume;
        const char* sent;
    } cases[] = {{1001, "501"}, {-5, "501"}, {1000, "1000"}, {0, "0"}, {250.5, "250"}, {99999, "501"}, {-1e300, "501"}};
    for (const auto& c : cases) {
        media.setDeviceVolume(0, c.volume);
        EXPECT_EQ(takeCommands(), QStringList({QStringLiteral("setaudio qcMusicCh0 volume to ") + c.sent})) << c.volume;
    }
}

TEST_F(Media, PositionPercent)
{
    MusicChannelState& s = media.state(0);
    const struct {
        double position;
        std::optional<double> length;
        double percent;
    } cases[] = {{12345, 60000, 20.575}, {30000, 60000, 50}, {1, 3, 33.33333}, {10, 0, 0}, {5, std::nullopt, 0}};
    for (const auto& c : cases) {
        s.position = c.position;
        s.length = c.length;
        EXPECT_EQ(media.computePositionPercent(0), c.percent) << c.position << "/" << c.length.value_or(-1);
    }
}

TEST_F(Media, MovingThePositionKeepsThePlayState)
{
    // With a length of 60000 and a position answer of 30000, the percent shown is 50.
    media.openMusic(1, "/m/a.flac");
    media.state(1).length = 60000;
    device.answers["Status qcMusicCh1 position"] = "30000";
    takeCommands();

    // When not playing, a move is a seek followed by a position query. The answer sets position
    // and the percent passed to the hook.
    media.moveMusicPosition(1, 30000);             // loaded, not playing
    EXPECT_EQ(takeCommands(), QStringList({"Seek qcMusicCh1 to 30000", "Status qcMusicCh1 position"}));
    EXPECT_EQ(media.state(1).position, 30000);
    EXPECT_EQ(media.state(1).positionPercent, 50);
    EXPECT_EQ(hookLog, QStringList({"show1 50"}));

    media.startMusic(1);
    takeCommands();
    hookLog.clear();
    // 29999.6 is rounded to 30000. While playing, the seek is wrapped in stop and play, with the
    // repeat timer turned off and on again, and playingPath survives the move.
    media.moveMusicPosition(1, 29999.6);
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh1", "Seek qcMusicCh1 to 30000", "Play qcMusicCh1",
                                           "Status qcMusicCh1 position"}));
    EXPECT_EQ(hookLog, QStringList({"timer1 off", "timer1 on", "show1 50"}));
    EXPECT_EQ(media.state(1).playingPath, "/m/a.flac");

    // Positions past the length, below zero or far out of range send nothing.
    for (const double refused : {60001.0, -1.0, 1e300}) {
        media.moveMusicPosition(1, refused);
        EXPECT_TRUE(takeCommands().isEmpty()) << refused;
    }
    // Without a known length no move is made, not even to 0.
    media.state(1).length.reset();
    media.moveMusicPosition(1, 0);
    EXPECT_TRUE(takeCommands().isEmpty());
}

TEST_F(Media, WaveSoundsGoToTheirOwnPlayer)
{
    // The wave player receives every path, including unplayable ones, and playWave reports whether
    // it played. The media device gets nothing.
    waves.unplayable << "/fx/missing.wav";
    EXPECT_TRUE(media.playWave("/fx/ding.wav"));
    EXPECT_FALSE(media.playWave("/fx/missing.wav"));
    EXPECT_EQ(waves.played, QStringList({"/fx/ding.wav", "/fx/missing.wav"}));
    EXPECT_TRUE(device.commands.isEmpty());
}

} // namespace
} // namespace qc
