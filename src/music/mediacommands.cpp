/*
 * Turns music operations into command texts for the media device, one text per operation, each
 * naming a channel through musicAliasOf. The aliases only ever name channel 0 or 1. The higher
 * operations keep each channel's MusicChannelState in step: openMusic sets loadedPath, startMusic
 * and resumeMusic set playingPath, and the stops clear it. Most operations leave the device's code
 * in lastResult_. moveMusicPosition pauses a playing channel around the seek through the optional
 * hooks and then reads the position back.
 */
#include "music/mediacommands.h"

#include "platform/mediadevice.h"
#include "platform/wavesound.h"
#include "script/numbers.h"
#include "script/paths.h"
#include "script/texthelpers.h"

#include <cmath>

namespace qc {

namespace {

// The status reply buffer holds 255 characters with the answer's closing NUL.
constexpr qsizetype kReplyCapacity = 255;

} // namespace

int musicChannelOf(QStringView channel)
{
    // Text that int16OfText cannot read counts as 0. For example, "1" gives channel 1 and "7"
    // gives channel 0.
    return musicChannelOf(int(int16OfText(channel).value_or(0)));
}

int musicChannelOf(int channel)
{
    // Only 1 stays 1; 2, −1 and every other value become 0.
    return channel == 1 ? 1 : 0;
}

QString musicAliasOf(int channel)
{
    return QStringLiteral("qcMusicCh%1").arg(musicChannelOf(channel));
}

QString fiveDecimalsText(double value)
{
    // Writing 17 significant digits keeps the value's full precision before formatDecimals cuts
    // it. For example, 100/3 gives "33.33333".
    return formatDecimals(QString::number(value, 'g', 17), u"5");
}

double fiveDecimals(double value)
{
    return numberOfText(fiveDecimalsText(value));
}

MediaCommands::MediaCommands(MediaDevice& device, WaveSound& waves) : device_(device), waves_(waves) {}

unsigned MediaCommands::send(const QString& command)
{
    // Only the code is kept, and the reply text is dropped; query reads the text.
    return device_.send(command).code;
}

unsigned MediaCommands::mediaOpen(int channel, const QString& path)
{
    return send(QStringLiteral("Open \"%1\" alias %2 type MPEGVideo").arg(path, musicAliasOf(channel)));
}

unsigned MediaCommands::mediaClose(int channel)
{
    return send(QStringLiteral("Close ") + musicAliasOf(channel));
}

unsigned MediaCommands::mediaPlay(int channel)
{
    return send(QStringLiteral("Play ") + musicAliasOf(channel));
}

unsigned MediaCommands::mediaStop(int channel)
{
    return send(QStringLiteral("Stop ") + musicAliasOf(channel));
}

unsigned MediaCommands::mediaSeekStart(int channel)
{
    return send(QStringLiteral("Seek %1 to 0").arg(musicAliasOf(channel)));
}

unsigned MediaCommands::mediaSeekTo(int channel, const QString& position)
{
    return send(QStringLiteral("Seek %1 to %2").arg(musicAliasOf(channel), position));
}

unsigned MediaCommands::mediaSetVolume(int channel, const QString& volume)
{
    return send(QStringLiteral("setaudio %1 volume to %2").arg(musicAliasOf(channel), volume));
}

// A device that answers nothing leaves the reply buffer blank.
QString MediaCommands::query(int channel, const char* what)
{
    const MediaReply reply =
        device_.send(QStringLiteral("Status %1 %2").arg(musicAliasOf(channel), QLatin1String(what)));
    lastResult_ = reply.code;
    // On a failing code the reply is 255 spaces.
    if (reply.code != 0)
        return QString(kReplyCapacity, u' ');
    // At most 254 characters are kept, leaving room for the NUL, and the text ends at the first
    // NUL found.
    return cutAtNul(reply.text.left(kReplyCapacity - 1));
}

double MediaCommands::queryPosition(int channel)
{
    return numberOfText(query(channel, "position"));
}

double MediaCommands::queryLength(int channel)
{
    return numberOfText(query(channel, "length"));
}

QString MediaCommands::queryModeText(int channel)
{
    return query(channel, "mode");
}

double MediaCommands::queryVolume(int channel)
{
    return numberOfText(query(channel, "volume"));
}

void MediaCommands::resetMusicChannel(int channel)
{
    state(channel) = MusicChannelState{};
}

// A piece of no length, or of none known, is at 0 %.
double MediaCommands::computePositionPercent(int channel)
{
    const MusicChannelState& s = state(channel);
    // This check also avoids dividing by zero. For example, position 30000 with length 90000 gives
    // 33.33333.
    if (!s.length || *s.length == 0)
        return 0;
    return fiveDecimals(s.position * 100 / *s.length);
}

void MediaCommands::openMusic(int channel, const QString& path)
{
    lastResult_ = 0;
    MusicChannelState& s = state(channel);
    // Opening the loaded path again does nothing and leaves lastResult_ at 0. An empty path with
    // nothing loaded does nothing either.
    if (path == s.loadedPath)
        return;
    if (!s.loadedPath.isEmpty())
        mediaClose(channel);
    lastResult_ = 0;
    // An empty path only closes the previous file.
    if (!path.isEmpty())
        lastResult_ = mediaOpen(channel, path);
    // The state is cleared before it is set, so a failed open leaves the channel with no file.
    s.loadedPath.clear();
    s.fileExtension.clear();
    if (!path.isEmpty() && lastResult_ == 0) {
        s.loadedPath = path;
        s.fileExtension = extensionOfPath(path);
    }
}

void MediaCommands::closeMusic(int channel)
{
    lastResult_ = 0;
    lastResult_ = mediaClose(channel);
    MusicChannelState& s = state(channel);
    s.loadedPath.clear();
    s.fileExtension.clear();
}

void MediaCommands::startMusic(int channel)
{
    lastResult_ = 0;
    MusicChannelState& s = state(channel);
    // Nothing happens without a loaded file, or while the channel already plays.
    if (s.loadedPath.isEmpty() || !s.playingPath.isEmpty())
        return;
    if (s.topFlag)
        lastResult_ = mediaSeekStart(channel);
    lastResult_ = mediaPlay(channel);
    s.playingPath = s.loadedPath;
}

void MediaCommands::resumeMusic(int channel)
{
    lastResult_ = 0;
    // No state is checked here: the channel plays on from wherever the device stopped.
    lastResult_ = mediaPlay(channel);
    MusicChannelState& s = state(channel);
    s.playingPath = s.loadedPath;
}

void MediaCommands::stopMusicToTop(int channel)
{
    lastResult_ = mediaStop(channel);
    MusicChannelState& s = state(channel);
    if (s.playingPath.isEmpty())
        return;
    // The channel rewinds only if it was playing and topFlag is set.
    if (s.topFlag)
        lastResult_ = mediaSeekStart(channel);
    s.playingPath.clear();
}

void MediaCommands::stopMusic(int channel)
{
    lastResult_ = mediaStop(channel);
    state(channel).playingPath.clear();
}

void MediaCommands::rewindMusic(int channel)
{
    lastResult_ = mediaSeekStart(channel);
}

void MediaCommands::setDeviceVolume(int channel, double volume)
{
    // Out of range is neither silence nor full volume.
    int value = toInt16(volume).value_or(501);
    // For example, 1200 or −5 gives 501, and 40000, which toInt16 cannot hold, gives 501 as well.
    if (value < 0 || value > 1000)
        value = 501;
    lastResult_ = mediaSetVolume(channel, QString::number(value));
}

void MediaCommands::moveMusicPosition(int channel, double position)
{
    lastResult_ = 0;
    // The channel is normalised here because the hooks receive the raw int.
    channel = musicChannelOf(channel);
    MusicChannelState& s = state(channel);
    const std::optional<std::int32_t> rounded = toInt32(position);
    if (!rounded)
        return;
    const double target = *rounded;
    // The seek needs a known length and a target from 0 to that length. For example, with length
    // 90000, a target of 95000 is ignored.
    if (!s.length || target < 0 || target > *s.length)
        return;
    const bool wasPlaying = !s.playingPath.isEmpty();
    // The repeat timer is off during the seek, so it cannot restart the piece in between.
    if (wasPlaying) {
        stopMusic(channel);
        if (hooks_)
            hooks_->setRepeatTimerEnabled(channel, false);
    }
    lastResult_ = mediaSeekTo(channel, QString::number(qint64(target)));
    if (wasPlaying) {
        resumeMusic(channel);
        if (hooks_)
            hooks_->setRepeatTimerEnabled(channel, true);
    }
    // The position is read back from the device rather than taken from the target.
    s.position = queryPosition(channel);
    s.positionPercent = computePositionPercent(channel);
    if (hooks_)
        hooks_->showPositionPercent(channel, s.positionPercent);
}

bool MediaCommands::playWave(const QString& path)
{
    return waves_.play(path);
}

} // namespace qc
