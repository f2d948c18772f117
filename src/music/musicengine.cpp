/*
 * Drives two music channels and a wave sound through MediaCommands, whose per-channel
 * MusicChannelState holds what is loaded and playing. Each setter writes a Box, and write runs
 * that box's handler only when the text changes. The handler normalises the text, compares it with
 * the state of engineChannel_, and issues media calls. A handler that writes a box runs that box's
 * handler nested, and the text-equality check in write ends the nesting. Per-channel repeat timers
 * poll a playing piece each second, and restart timers count ticks before a repeated piece
 * resumes. The engine registers itself as the media object's seek hooks on construction and
 * removes itself on destruction.
 */
#include "music/musicengine.h"

#include "platform/fileexistence.h"
#include "platform/timers.h"
#include "script/numbers.h"
#include "script/texthelpers.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {

// Both timers of each channel tick once a second, so a repeated piece resumes about three seconds
// after its end.
constexpr int kTickMs = 1000;
// Ticks of the restart timer between the end of a repeated piece and its new start.
constexpr int kRestartTicks = 3;

// A flag box's text: the engine's boxes hold "1" or "0".
QString flagBoxText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Only the exact text "1" counts; handlers run normaliseFlag first.
bool isOn(const QString& flagBoxText)
{
    return flagBoxText == u"1";
}

} // namespace

MusicEngine::MusicEngine(MediaCommands& media, Timers& timers, const FileExistence& files)
    : media_(media), files_(files)
{
    for (int c = 0; c < kMusicChannelCount; ++c) {
        // One repeat and one restart timer per channel, owned by the engine. Each callback carries
        // its channel number.
        repeatTimers_[std::size_t(c)] = timers.create(kTickMs, [this, c] { repeatTick(c); });
        restartTimers_[std::size_t(c)] = timers.create(kTickMs, [this, c] { restartTick(c); });
    }
    // Through these hooks, media code can switch a channel's repeat timer and report a position
    // percent back.
    media_.setSeekHooks(this);
}

MusicEngine::~MusicEngine()
{
    media_.setSeekHooks(nullptr);
}

// For example, normaliseFlag writing "1" into play_ re-enters playWritten, whose own normaliseFlag
// then finds the text unchanged, so the nesting stops. The outer handler then goes on reading the
// updated box text.
void MusicEngine::write(Box& box, const QString& text)
{
    if (box.text == text)
        return;
    box.text = text;
    (this->*box.handler)();
}

// Above 0 becomes "1", anything else "0".
void MusicEngine::normaliseFlag(Box& box)
{
    if (numberOfText(box.text) > 0)
        write(box, QStringLiteral("1"));
    if (!(numberOfText(box.text) >= 1))
        write(box, QStringLiteral("0"));
}

// Only updates the channel's stored state; the shown percent changes through showPositionOf.
void MusicEngine::refreshPosition(int channel)
{
    MusicChannelState& state = media_.state(channel);
    state.position = media_.queryPosition(channel);
    state.positionPercent = media_.computePositionPercent(channel);
}

void MusicEngine::showPositionOf(int channel)
{
    showPositionPercent(channel, media_.state(channel).positionPercent);
}

void MusicEngine::setRepeatTimerEnabled(int channel, bool enabled)
{
    repeatTimers_[std::size_t(musicChannelOf(channel))]->setEnabled(enabled);
}

// Another channel's percent stays in its state and is shown again when channelWritten switches to
// it.
void MusicEngine::showPositionPercent(int channel, double percent)
{
    if (channel == engineChannel_)
        positionPercent_ = percent;
}

// Timers stop and both channels close before any box is written. The channel number and its text
// are set directly, so that the handlers run by the writes below act on channel 0 and the final
// setChannel finds nothing to switch.
void MusicEngine::load()
{
    for (auto& timer : repeatTimers_)
        timer->setEnabled(false);
    for (auto& timer : restartTimers_)
        timer->setEnabled(false);
    for (int c = 0; c < kMusicChannelCount; ++c) {
        media_.mediaClose(c);
        media_.resetMusicChannel(c);
    }
    engineChannelText_ = QStringLiteral("0");
    engineChannel_ = 0;
    positionPercent_ = 0;
    setPathFile({});
    setPlay(QStringLiteral("0"));
    setTop(QStringLiteral("0"));
    setRepeat(QStringLiteral("0"));
    setVolumePercent(QStringLiteral("100"));
    setPositionPercentSet({});
    setChannel(QStringLiteral("0"));
    waveLastPath_.clear();
    wavePlayText_ = QStringLiteral("0");
    setWavePathFile({});
    setWavePlay(QStringLiteral("0"));
}

// Timers stop first so that no tick acts on a channel being stopped or closed. Every channel is
// stopped before any volume reset or close.
void MusicEngine::unload()
{
    for (int c = 0; c < kMusicChannelCount; ++c) {
        repeatTimers_[std::size_t(c)]->setEnabled(false);
        restartTimers_[std::size_t(c)]->setEnabled(false);
    }
    for (int c = 0; c < kMusicChannelCount; ++c)
        media_.stopMusic(c);
    // A MIDI file leaves the device's volume where it was set: put it back in the middle.
    for (int c = 0; c < kMusicChannelCount; ++c) {
        MusicChannelState& state = media_.state(c);
        if (state.fileExtension == u"rmi" || state.fileExtension == u"mid")
            media_.setDeviceVolume(c, 501);
    }
    for (int c = 0; c < kMusicChannelCount; ++c)
        media_.closeMusic(c);
}

// Switching channels only changes what the boxes show; it never starts or stops playback.
void MusicEngine::channelWritten()
{
    normaliseFlag(channel_);
    // Compares numbers, not texts, with the last channel handled. After normaliseFlag, the box
    // holds "0" or "1".
    if (numberOfText(engineChannelText_) == numberOfText(channel_.text))
        return;
    const int channel = int(std::nearbyint(numberOfText(channel_.text)));
    engineChannelText_ = QString::number(channel);
    if (channel == engineChannel_)
        return;
    // engineChannel_ changes before the box writes, so each handler they run compares with the new
    // channel's state. That state already matches, so each write only updates its box.
    engineChannel_ = channel;
    const MusicChannelState& state = media_.state(channel);
    setPathFile(state.loadedPath);
    setPlay(flagBoxText(state.playFlag));
    setTop(flagBoxText(state.topFlag));
    setRepeat(flagBoxText(state.repeatFlag));
    setVolumePercent(fiveDecimalsText(state.volumePercent));
    positionPercent_ = state.positionPercent;
}

// An empty length makes later position requests only change the shown percent. An empty base
// volume makes later volume writes keep only the percentage.
void MusicEngine::clearLoaded(int channel)
{
    MusicChannelState& state = media_.state(channel);
    state.baseVolume.reset();
    state.length.reset();
    state.position = 0;
    state.restartCountdown = 0;
    state.positionPercent = 0;
    positionPercent_ = 0;
}

void MusicEngine::pathFileWritten()
{
    const int ch = engineChannel_;
    MusicChannelState& state = media_.state(ch);
    const QString path = pathFile_.text;
    // Writing the loaded path again, as channelWritten does on a switch, reopens nothing.
    if (path == state.loadedPath)
        return;
    // Stored first, so that these writes only update the boxes.
    state.playFlag = false;
    setPlay(QStringLiteral("0"));
    state.volumePercent = 100;
    setVolumePercent(QStringLiteral("100"));

    if (path.isEmpty()) {
        media_.closeMusic(ch);
        clearLoaded(ch);
        return;
    }
    // A missing file closes the channel and empties the box; the nested write runs this handler
    // again with an empty path.
    if (!files_.fileExists(path)) {
        media_.closeMusic(ch);
        setPathFile({});
        clearLoaded(ch);
        return;
    }
    media_.openMusic(ch, path);
    // An empty loadedPath after openMusic is taken as a failed open.
    if (state.loadedPath.isEmpty()) {
        setPathFile({});
        clearLoaded(ch);
        return;
    }
    media_.setDeviceVolume(ch, 501);
    // The volume the device gives a new file is what 100 % stands for.
    state.baseVolume = media_.queryVolume(ch);
    state.length = media_.queryLength(ch);
    refreshPosition(ch);
    positionPercent_ = state.positionPercent;
}

void MusicEngine::playWritten()
{
    normaliseFlag(play_);
    const int ch = engineChannel_;
    MusicChannelState& state = media_.state(ch);
    // A write that leaves the play state as stored does nothing, so a repeated "1" never restarts
    // a piece.
    if (isOn(play_.text) == state.playFlag)
        return;
    // With no file, the box goes back to "0" and the stored flag stays off.
    if (pathFile_.text.isEmpty()) {
        setPlay(QStringLiteral("0"));
        return;
    }
    state.playFlag = isOn(play_.text);
    if (state.playFlag) {
        const int other = 1 - ch;
        MusicChannelState& otherState = media_.state(other);
        // Only one channel plays at a time.
        if (!otherState.playingPath.isEmpty()) {
            repeatTimers_[std::size_t(other)]->setEnabled(false);
            restartTimers_[std::size_t(other)]->setEnabled(false);
            // The other channel's box is not updated here, because the boxes only show the
            // engine's channel.
            media_.stopMusicToTop(other);
            refreshPosition(other);
            otherState.playFlag = false;
        }
        media_.startMusic(ch);
        // The repeat timer runs only when startMusic left a playing path, that is, when playback
        // started.
        if (!state.playingPath.isEmpty()) {
            repeatTimers_[std::size_t(ch)]->setEnabled(true);
            refreshPosition(ch);
            showPositionOf(ch);
        }
        return;
    }
    repeatTimers_[std::size_t(ch)]->setEnabled(false);
    restartTimers_[std::size_t(ch)]->setEnabled(false);
    media_.stopMusicToTop(ch);
    refreshPosition(ch);
    showPositionOf(ch);
}

// Takes effect at the next stop, play or end.
void MusicEngine::topWritten()
{
    normaliseFlag(top_);
    MusicChannelState& state = media_.state(engineChannel_);
    state.topFlag = isOn(top_.text);
}

void MusicEngine::repeatWritten()
{
    normaliseFlag(repeat_);
    MusicChannelState& state = media_.state(engineChannel_);
    state.repeatFlag = isOn(repeat_.text);
}

void MusicEngine::volumePercentWritten()
{
    // For example, "250" or "-5" becomes "100" through a nested write before the compare below.
    if (numberOfText(volumePercent_.text) > 200)
        setVolumePercent(QStringLiteral("100"));
    if (!(numberOfText(volumePercent_.text) >= 0))
        setVolumePercent(QStringLiteral("100"));
    const int ch = engineChannel_;
    MusicChannelState& state = media_.state(ch);
    if (numberOfText(volumePercent_.text) == state.volumePercent)
        return;
    // Rounds to five decimals and writes that text back; the nested write then matches the stored
    // percent and returns.
    const QString shown = fiveDecimalsText(numberOfText(volumePercent_.text));
    state.volumePercent = numberOfText(shown);
    setVolumePercent(shown);
    // Without a file only the percentage is kept: opening one puts it back to 100.
    if (!state.baseVolume)
        return;
    // For example, a base volume of 501 at 150 % gives trunc(751.5) = 751. A base of 600 at 200 %
    // gives 1200, which is capped at 1000.
    const double volume = std::trunc(*state.baseVolume * state.volumePercent / 100);
    media_.setDeviceVolume(ch, std::min(volume, 1000.0));
}

void MusicEngine::positionPercentSetWritten()
{
    const QString text = positionPercentSet_.text;
    // The empty text written at the end lands here and does nothing.
    if (text.isEmpty())
        return;
    const double percent = fiveDecimals(std::clamp(numberOfText(text), 0.0, 100.0));
    const int ch = engineChannel_;
    const MusicChannelState& state = media_.state(ch);
    // For example, a length of 180000 at 25 % moves to 45000. Without a length, only the shown
    // percent changes.
    if (state.length) {
        media_.moveMusicPosition(ch, std::trunc(*state.length * percent / 100));
    } else {
        positionPercent_ = percent;
    }
    // Ready for the next request.
    setPositionPercentSet({});
}

void MusicEngine::wavePathFileWritten()
{
    // waveLastPath_ changes only when a sound plays, so writing the path that last played again
    // keeps the play box as it is.
    const QString path = wavePathFile_.text;
    if (path == waveLastPath_)
        return;
    setWavePlay(QStringLiteral("0"));
    if (!path.isEmpty() && !files_.fileExists(path)) {
        // waveLastPath_ is cleared before the box, so the nested write of an empty path returns at
        // once.
        waveLastPath_.clear();
        setWavePathFile({});
    }
}

// Every "1" plays the sound once, from its start, and leaves the box at "0".
void MusicEngine::wavePlayWritten()
{
    normaliseFlag(wavePlay_);
    if (wavePlay_.text == wavePlayText_)
        return;
    if (wavePathFile_.text.isEmpty()) {
        setWavePlay(QStringLiteral("0"));
        return;
    }
    wavePlayText_ = wavePlay_.text;
    if (wavePlay_.text != u"1")
        return;
    waveLastPath_ = wavePathFile_.text;
    media_.playWave(waveLastPath_);
    // wavePlayText_ goes back to "0" before the box does, so the nested write returns at once and
    // the next "1" differs again.
    wavePlayText_ = QStringLiteral("0");
    setWavePlay(QStringLiteral("0"));
}

// While a channel plays: follow its position and notice its end.
void MusicEngine::repeatTick(int channel)
{
    // Any mode other than playing counts as the end of the piece.
    if (media_.queryModeText(channel) == u"playing") {
        refreshPosition(channel);
        showPositionOf(channel);
        return;
    }
    MusicChannelState& state = media_.state(channel);
    repeatTimers_[std::size_t(channel)]->setEnabled(false);
    media_.rewindMusic(channel);
    refreshPosition(channel);
    showPositionOf(channel);
    if (state.repeatFlag) {
        // For example, a countdown of 3 resumes the piece on the third restart tick.
        state.restartCountdown = kRestartTicks;
        restartTimers_[std::size_t(channel)]->setEnabled(true);
        return;
    }
    // The flag is cleared before the box, so that when this is the engine's channel, playWritten
    // finds them equal and stops nothing more.
    state.playingPath.clear();
    state.playFlag = false;
    setPlay(QStringLiteral("0"));
}

void MusicEngine::restartTick(int channel)
{
    MusicChannelState& state = media_.state(channel);
    // A countdown already at 0 does nothing; a stop or a new file leaves it there.
    if (state.restartCountdown <= 0)
        return;
    if (--state.restartCountdown == 0) {
        restartTimers_[std::size_t(channel)]->setEnabled(false);
        media_.resumeMusic(channel);
        repeatTimers_[std::size_t(channel)]->setEnabled(true);
    }
}

} // namespace qc
