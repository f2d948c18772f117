/*
 * Drives MusicEngine through a recording media device, fake files and stepped timers, checking the
 * exact media commands it sends and the state it keeps for its two channels. Each test builds a
 * fresh Engine5 fixture, calls the engine's setters the way the panel would, then reads back the
 * commands with takeCommands, the per-channel MusicChannelState and the timers. Ticking the
 * stepped timers stands in for the one-second checks that notice a piece's end and count down
 * before a repeat restarts it.
 */
#include "music/musicengine.h"
#include "music/musicenginewindow.h"

#include "platform/steppedtimers.h"

#include "doubles/fakefiles.h"
#include "doubles/recordingmediadevice.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// A loaded engine with four files on disk and every status query of both channel aliases answered,
// so each test starts with a file that reports a length of 60000 and a mode of playing.
class Engine5 : public ::testing::Test {
protected:
    Engine5()
    {
        // Only these paths exist, so any other path, such as /m/gone.mp3, counts as missing.
        for (const char* path : {"/m/a.mp3", "/m/b.ogg", "/m/c.mid", "/fx/ding.wav"})
            files.put(QString::fromLatin1(path), {"x"});
        for (const char* alias : {"qcMusicCh0", "qcMusicCh1"}) {
            // The volume answer becomes a channel's base volume when a file opens; the volume
            // cases below scale it by the requested percent.
            device.answers[QStringLiteral("Status %1 volume").arg(QLatin1String(alias))] = "501";
            device.answers[QStringLiteral("Status %1 length").arg(QLatin1String(alias))] = "60000";
            device.answers[QStringLiteral("Status %1 position").arg(QLatin1String(alias))] = "0";
            device.answers[QStringLiteral("Status %1 mode").arg(QLatin1String(alias))] = "playing";
        }
        // The fixture loads the engine once and then clears the command log, so a test sees only
        // its own commands; the first test loads a second time to see load's own Close commands.
        engine.load();
        device.commands.clear();
    }

    // Hands back the commands recorded so far and leaves the log empty, so each call covers only
    // what happened since the previous one.
    QStringList takeCommands() { return std::exchange(device.commands, {}); }
    // The engine's timers in the order it made them.
    Timer& repeatTimer(int channel) { return *timers.timers()[std::size_t(channel * 2)]; }
    // Channel n owns timers 2n (repeat) and 2n + 1 (restart), which holds only while the engine
    // creates them in pairs, channel by channel.
    Timer& restartTimer(int channel) { return *timers.timers()[std::size_t(channel * 2 + 1)]; }
    // One tick advances every timer at once, standing in for one second of the 1000 ms interval.
    void tick() { timers.tickAll(); }

    test::FakeFiles files;
    test::RecordingMediaDevice device;
    test::RecordingWaveSound waves;
    SteppedTimers timers;
    // MediaCommands sends string commands to the recording device and wave sounds to the recording
    // wave player, so both logs can be checked.
    MediaCommands media{device, waves};
    MusicEngine engine{media, timers, files};
};

// Loading resets any earlier state: both aliases are closed even when nothing was open, and all
// four timers stay disabled until a channel plays.
TEST_F(Engine5, LoadingClosesBothChannelsAndStartsFromTheDefaults)
{
    engine.load();
    EXPECT_EQ(takeCommands(), QStringList({"Close qcMusicCh0", "Close qcMusicCh1"}));
    EXPECT_EQ(engine.channel(), "0");
    EXPECT_EQ(engine.play(), "0");
    EXPECT_EQ(engine.volumePercent(), "100");
    EXPECT_EQ(engine.positionPercent(), 0);
    EXPECT_EQ(timers.timers().size(), 4u);
    for (const auto* timer : timers.timers()) {
        EXPECT_FALSE(timer->isEnabled());
        EXPECT_EQ(timer->intervalMs(), 1000);
    }
}

// Opening a file sets the volume to the base value, then reads back volume, length and position;
// the volume read back (501) is kept as baseVolume.
TEST_F(Engine5, AFileIsOpenedAtTheMiddleVolumeThatHundredPercentStandsFor)
{
    engine.setPathFile("/m/a.mp3");
    EXPECT_EQ(takeCommands(), QStringList({"Open \"/m/a.mp3\" alias qcMusicCh0 type MPEGVideo",
                                           "setaudio qcMusicCh0 volume to 501", "Status qcMusicCh0 volume",
                                           "Status qcMusicCh0 length", "Status qcMusicCh0 position"}));
    const MusicChannelState& state = engine.channelState(0);
    EXPECT_EQ(state.baseVolume, 501);
    EXPECT_EQ(state.length, 60000);
    EXPECT_EQ(engine.pathFile(), "/m/a.mp3");
    engine.setPathFile("/m/a.mp3");                    // the same again: nothing
    EXPECT_TRUE(takeCommands().isEmpty());
}

TEST_F(Engine5, AMissingOrUnopenableFileEmptiesThePathBox)
{
    engine.setPathFile("/m/a.mp3");
    takeCommands();
    engine.setPathFile("/m/gone.mp3");
    EXPECT_EQ(takeCommands(), QStringList({"Close qcMusicCh0"}));
    EXPECT_EQ(engine.pathFile(), "");
    EXPECT_EQ(engine.channelState(0).length, std::nullopt);

    // A failing Open leaves no loaded path and no length, just as a missing file does.
    device.failing << "Open \"/m/b.ogg\" alias qcMusicCh0 type MPEGVideo";
    engine.setPathFile("/m/b.ogg");
    EXPECT_EQ(engine.pathFile(), "");
    EXPECT_EQ(engine.channelState(0).loadedPath, "");
    EXPECT_EQ(engine.channelState(0).length, std::nullopt);
}

TEST_F(Engine5, FlagsAreNormalisedAndPlayNeedsAFile)
{
    engine.setPlay("1");                               // nothing loaded: refused
    EXPECT_EQ(engine.play(), "0");
    EXPECT_TRUE(takeCommands().isEmpty());
    // Flags are normalised: "7" becomes "1", while "yes", not being a number, becomes "0".
    engine.setTop("7");
    EXPECT_EQ(engine.top(), "1");
    EXPECT_TRUE(engine.channelState(0).topFlag);
    engine.setRepeat("yes");
    EXPECT_EQ(engine.repeat(), "0");
    engine.setPathFile("/m/a.mp3");
    takeCommands();
    // Playing seeks to 0 before Play and then reads the position; the repeat timer is started so
    // the end of the piece can be noticed.
    engine.setPlay("2");
    EXPECT_EQ(engine.play(), "1");
    EXPECT_EQ(takeCommands(), QStringList({"Seek qcMusicCh0 to 0", "Play qcMusicCh0", "Status qcMusicCh0 position"}));
    EXPECT_TRUE(repeatTimer(0).isEnabled());
}

// Switching channels changes only what the boxes show; channel 0 keeps playing until another
// channel is told to play.
TEST_F(Engine5, OneChannelPlaysAtATime)
{
    engine.setPathFile("/m/a.mp3");
    engine.setTop("1");
    engine.setPlay("1");
    engine.setChannel("1");
    EXPECT_EQ(engine.pathFile(), "");                  // the boxes show channel 1
    EXPECT_EQ(engine.play(), "0");
    EXPECT_EQ(engine.channelState(0).playingPath, "/m/a.mp3");   // still playing
    engine.setPlay("0");                               // channel 1 was not playing: nothing
    EXPECT_EQ(engine.channelState(0).playingPath, "/m/a.mp3");

    engine.setPathFile("/m/b.ogg");
    takeCommands();
    engine.setPlay("1");
    // Starting channel 1 stops channel 0, rewinds it to 0 and clears its playFlag and playingPath
    // before channel 1 plays.
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Seek qcMusicCh0 to 0", "Status qcMusicCh0 position",
                                           "Play qcMusicCh1", "Status qcMusicCh1 position"}));
    EXPECT_FALSE(engine.channelState(0).playFlag);
    EXPECT_EQ(engine.channelState(0).playingPath, "");
    EXPECT_FALSE(repeatTimer(0).isEnabled());
    EXPECT_TRUE(repeatTimer(1).isEnabled());

    engine.setChannel("0");                            // back: the boxes show channel 0 again
    EXPECT_EQ(engine.pathFile(), "/m/a.mp3");
    EXPECT_EQ(engine.play(), "0");
    EXPECT_EQ(engine.top(), "1");
}

TEST_F(Engine5, VolumePercentOfTheBaseVolume)
{
    engine.setVolumePercent("150");                    // no file: only stored
    EXPECT_TRUE(takeCommands().isEmpty());
    engine.setPathFile("/m/a.mp3");
    EXPECT_EQ(engine.volumePercent(), "100");          // a new file starts at 100 %
    takeCommands();
    // Each case holds the requested percent, the percent shown afterwards and the value sent.
    // Worked through: 150 % of 501 is 751.5, sent as 751; 200 % would be 1002, sent as 1000; 250
    // is out of range, so the shown percent falls back to 100 and 501 is sent; -1 also falls back
    // to 100, and since that is already the volume nothing is sent.
    const struct {
        const char* percent;
        const char* shown;
        const char* sent;      // nullptr: nothing sent
    } cases[] = {{"150", "150", "751"}, {"200", "200", "1000"}, {"250", "100", "501"},
                 {"-1", "100", nullptr}, {"33.333333", "33.33333", "166"}, {"0", "0", "0"}};
    // The cases run in order on the same channel, so whether a command is sent depends on the case
    // before; -1 sends nothing only because 250 had already set 100.
    for (const auto& c : cases) {
        engine.setVolumePercent(QString::fromLatin1(c.percent));
        EXPECT_EQ(engine.volumePercent(), c.shown) << c.percent;
        const QStringList sent = takeCommands();
        if (c.sent)
            EXPECT_EQ(sent, QStringList({QStringLiteral("setaudio qcMusicCh0 volume to ") + c.sent})) << c.percent;
        else
            EXPECT_TRUE(sent.isEmpty()) << c.percent;
    }
}

// A position request needs a known length. With no file the percent is only shown and the request
// box is emptied; with a length of 60000, 50 % seeks to 30000.
TEST_F(Engine5, APositionRequestSeeksWithinTheKnownLength)
{
    engine.setPositionPercentSet("40");                // nothing loaded: only shown
    EXPECT_EQ(engine.positionPercent(), 40);
    EXPECT_EQ(engine.positionPercentSet(), "");
    engine.setPathFile("/m/a.mp3");
    device.answers["Status qcMusicCh0 position"] = "30000";
    takeCommands();
    engine.setPositionPercentSet("50");
    EXPECT_EQ(takeCommands(), QStringList({"Seek qcMusicCh0 to 30000", "Status qcMusicCh0 position"}));
    EXPECT_EQ(engine.channelState(0).position, 30000);
    EXPECT_EQ(engine.positionPercent(), 50);

    // While playing, a seek is wrapped in Stop and Play, so playback goes on from the new
    // position.
    engine.setPlay("1");
    takeCommands();
    device.answers["Status qcMusicCh0 position"] = "60000";
    engine.setPositionPercentSet("150");               // taken as 100 %
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Seek qcMusicCh0 to 60000", "Play qcMusicCh0",
                                           "Status qcMusicCh0 position"}));
    EXPECT_TRUE(repeatTimer(0).isEnabled());
    EXPECT_EQ(engine.channelState(0).playingPath, "/m/a.mp3");
}

// When a repeating piece ends, the engine rewinds it, swaps the repeat timer for the restart timer
// and counts down 3 ticks; only on the third tick does it send Play again.
TEST_F(Engine5, ARepeatedPieceRestartsThreeTicksAfterItsEnd)
{
    engine.setPathFile("/m/a.mp3");
    engine.setRepeat("1");
    engine.setPlay("1");
    tick();                                            // still playing
    EXPECT_TRUE(repeatTimer(0).isEnabled());
    // The mode answer "stopped" is what the repeat timer's tick takes as the end of the piece.
    device.answers["Status qcMusicCh0 mode"] = "stopped";
    takeCommands();
    tick();                                            // the end is noticed
    EXPECT_EQ(takeCommands(), QStringList({"Status qcMusicCh0 mode", "Seek qcMusicCh0 to 0", "Status qcMusicCh0 position"}));
    EXPECT_FALSE(repeatTimer(0).isEnabled());
    EXPECT_TRUE(restartTimer(0).isEnabled());
    EXPECT_EQ(engine.channelState(0).restartCountdown, 3);
    device.answers["Status qcMusicCh0 mode"] = "playing";
    tick();
    tick();
    EXPECT_TRUE(takeCommands().isEmpty());
    tick();
    EXPECT_EQ(takeCommands(), QStringList({"Play qcMusicCh0"}));
    EXPECT_TRUE(repeatTimer(0).isEnabled());
    EXPECT_FALSE(restartTimer(0).isEnabled());
    EXPECT_EQ(engine.play(), "1");                     // it never stopped being asked to play
}

// Without repeat, the end of the piece clears the play flag and the playing path, and leaves both
// of the channel's timers off.
TEST_F(Engine5, APieceWithoutRepeatStopsAtItsEnd)
{
    engine.setPathFile("/m/a.mp3");
    engine.setPlay("1");
    device.answers["Status qcMusicCh0 mode"] = "stopped";
    tick();
    EXPECT_EQ(engine.play(), "0");
    EXPECT_EQ(engine.channelState(0).playingPath, "");
    EXPECT_FALSE(repeatTimer(0).isEnabled());
    EXPECT_FALSE(restartTimer(0).isEnabled());
}

// Opening a new file while a piece is playing leaves playingPath on the old file, and play does
// not start the new one; the switch waits for the repeat cycle on the next tick.
TEST_F(Engine5, ANewFileWhilePlayingWaitsForTheNextTick)
{
    engine.setPathFile("/m/a.mp3");
    engine.setRepeat("1");
    engine.setPlay("1");
    engine.setPathFile("/m/b.ogg");
    EXPECT_EQ(engine.channelState(0).playingPath, "/m/a.mp3");
    takeCommands();
    engine.setPlay("1");                               // does not start the new file yet
    EXPECT_FALSE(takeCommands().contains("Play qcMusicCh0"));
    device.answers["Status qcMusicCh0 mode"] = "stopped";
    tick();
    EXPECT_TRUE(restartTimer(0).isEnabled());
}

// Wave sounds need an existing file. Each play request plays once and sets the flag back to "0",
// which lets the same request trigger the sound again.
TEST_F(Engine5, WaveSoundsPlayOnceForEveryOne)
{
    engine.setWavePlay("1");                           // no file: refused
    EXPECT_EQ(engine.wavePlay(), "0");
    engine.setWavePathFile("/fx/none.wav");
    EXPECT_EQ(engine.wavePathFile(), "");
    engine.setWavePathFile("/fx/ding.wav");
    engine.setWavePlay("1");
    engine.setWavePlay("1");
    EXPECT_EQ(waves.played, QStringList({"/fx/ding.wav", "/fx/ding.wav"}));
    EXPECT_EQ(engine.wavePlay(), "0");
}

TEST_F(Engine5, UnloadingStopsPutsMidiVolumeBackAndCloses)
{
    engine.setPathFile("/m/c.mid");
    engine.setChannel("1");
    engine.setPathFile("/m/a.mp3");
    engine.setPlay("1");
    takeCommands();
    engine.unload();
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Stop qcMusicCh1", "setaudio qcMusicCh0 volume to 501",
                                           "Close qcMusicCh0", "Close qcMusicCh1"}));
    for (const auto* timer : timers.timers())
        EXPECT_FALSE(timer->isEnabled());
}

// The window loads the engine when it is built, which closes both channels and clears the loaded
// path, and its close handlers unload the engine.
TEST_F(Engine5, TheEngineWindowLoadsAndUnloadsTheEngine)
{
    engine.setPathFile("/m/a.mp3");
    engine.setPlay("1");
    takeCommands();
    {
        MusicEngineWindow window(engine);            // loaded again: everything closed and reset
        EXPECT_EQ(takeCommands(), QStringList({"Close qcMusicCh0", "Close qcMusicCh1"}));
        EXPECT_EQ(engine.pathFile(), "");
        EXPECT_EQ(engine.channelState(0).loadedPath, "");
        window.runCloseHandlers();
    }
    // Channel 0 holds an .mp3 here, so unloading sends no volume command between the Stops and the
    // Closes.
    EXPECT_EQ(takeCommands(), QStringList({"Stop qcMusicCh0", "Stop qcMusicCh1", "Close qcMusicCh0", "Close qcMusicCh1"}));
}

} // namespace
} // namespace qc
