/*
 * Runs the music panel window: its load and unload, buttons, check boxes and position bar, all
 * written through to the MusicEngine boxes and to the records of what is in force. record() picks
 * the record of the panel's channel, so the panel's controls act on the channel it shows.
 * MusicCommands reaches this object through the host, which onLoad attaches and onUnload detaches,
 * and calls its show, place and set methods. A one-second timer, switched by showPositionBar,
 * repaints the play strip and the quarter marks from the engine.
 */
#include "music/musicpanellogic.h"

#include "music/musicengine.h"
#include "music/musicpanelhost.h"
#include "platform/timers.h"
#include "script/commandchecks.h"
#include "script/numbers.h"
#include "script/texthelpers.h"
#include "windows/scriptwindowkeys.h"
#include "windows/windowmanager.h"
#include "windows/windownames.h"

#include <array>

namespace qc {

namespace {

using namespace musicslot;
using namespace musicpanelcolor;

const QString kZero = QStringLiteral("0");
const QString kOne = QStringLiteral("1");
const QString kHundred = QStringLiteral("100");

constexpr int kPositionBarIntervalMs = 1000;
// The position bar has four quarters of 25 % each.
constexpr int kSegmentCount = 4;

QString flagText(bool checked)
{
    return checked ? kOne : kZero;
}

// The volume percent as the volume buttons read it: rounded, halves to even; none when it
// is beyond any volume.
std::optional<int> volumeStep(const QString& percent)
{
    return int16OfText(percent);
}

} // namespace

// The timer starts disabled or enabled only as showPositionBar sets it.
MusicPanelLogic::MusicPanelLogic(MusicPanelView& view, Parts parts, Timers& timers)
    : view_(view), parts_(parts),
      positionTimer_(timers.create(kPositionBarIntervalMs, [this] { updatePositionBar(); }))
{
}

MusicPanelLogic::~MusicPanelLogic() = default;

MusicValues& MusicPanelLogic::record()
{
    return parts_.records.of(parts_.records.panelChannel);
}

bool MusicPanelLogic::positionTimerEnabled() const
{
    return positionTimer_->isEnabled();
}

// Starts from nothing: channel 0 closed, rewind and repeat off and full volume on both
// channels, the place of the step that loads it or the default place.
void MusicPanelLogic::onLoad()
{
    parts_.host.attach(*this);
    MusicEngine& engine = parts_.engine;
    view_.setSoundMarkVisible(false);
    view_.setPlayStripVisible(true);
    view_.setSegmentsVisible(false);

    engine.setChannel(kZero);
    engine.setPathFile(QString());
    for (MusicValues& applied : parts_.records.applied)
        applied[MusicTop] = kZero;
    engine.setTop(kZero);
    setTopBox(0);
    for (MusicValues& applied : parts_.records.applied)
        applied[MusicRepeat] = kZero;
    engine.setRepeat(kZero);
    setRepeatBox(0);
    for (MusicValues& applied : parts_.records.applied)
        applied[MusicVolume] = kHundred;
    engine.setVolumePercent(kHundred);
    view_.setVolumeText(kHundred);

    // A step that loads the panel without a place gets the default place. applyToPanel applies it
    // once the panel is attached.
    for (const std::size_t slot : {Left, Top}) {
        if (parts_.staging.values[slot].isEmpty())
            parts_.staging.values[slot] = QStringLiteral("reset");
    }
}

void MusicPanelLogic::onResize()
{
    // A maximised panel is put back to its normal size at once.
    if (view_.windowState() == WindowState::Maximized)
        view_.setWindowState(WindowState::Normal);
}

// Closing forgets what was in force and leaves the engine on channel 1, stopped and closed.
// A piece still playing on channel 0 plays on until the panel loads again.
void MusicPanelLogic::onQueryUnload()
{
    // The records are emptied for both channels, so the next load and the next step's compares
    // start from nothing.
    for (MusicValues& applied : parts_.records.applied)
        applied.fill(QString());
    MusicEngine& engine = parts_.engine;
    engine.setPlay(kZero);
    engine.setChannel(kOne);
    engine.setWavePathFile(QString());
    engine.setPathFile(QString());
    engine.setTop(kZero);
    engine.setRepeat(kZero);
    engine.setVolumePercent(kHundred);
    view_.hideWindow();
}

void MusicPanelLogic::onUnload()
{
    // The timer stops before the host lets go, so no tick reaches a detached panel.
    positionTimer_->setEnabled(false);
    parts_.windows.musicPanelClosed();
    parts_.host.detach();
}

void MusicPanelLogic::onClick()
{
    parts_.windows.keepOnScreen(windowname::kMusicPanel);
}

bool MusicPanelLogic::onKeyPress(QChar key)
{
    return handleScriptWindowKey(key, parts_.windows, parts_.flags);
}

void MusicPanelLogic::playClicked()
{
    // Without a file on the panel's channel the buttons do nothing. Otherwise the strip changes at
    // once, without waiting for the next tick.
    if (record()[MusicFileName].isEmpty())
        return;
    parts_.engine.setPlay(kOne);
    setStrip(kPlaying);
}

void MusicPanelLogic::stopClicked()
{
    if (record()[MusicFileName].isEmpty())
        return;
    parts_.engine.setPlay(kZero);
    setStrip(kStopped);
}

void MusicPanelLogic::topClicked(bool checked)
{
    record()[MusicTop] = flagText(checked);
    parts_.engine.setTop(flagText(checked));
}

void MusicPanelLogic::repeatClicked(bool checked)
{
    record()[MusicRepeat] = flagText(checked);
    parts_.engine.setRepeat(flagText(checked));
}

// Up to the next multiple of ten, at most 200; below 0 or from 200 nothing.
void MusicPanelLogic::volumeUpClicked()
{
    // For example, 95 goes to 100, 100 to 110 and 199 to 200; 94.6 rounds to 95 first.
    const std::optional<int> v = volumeStep(record()[MusicVolume]);
    if (v && *v >= 0 && *v <= 199)
        setVolume(QString::number((*v / 10 + 1) * 10));
}

// Down to the multiple of ten below, at least 0; from 0 or below, or above 200, nothing.
void MusicPanelLogic::volumeDownClicked()
{
    // For example, 100 goes to 90, 95 to 90 and 1 to 0.
    const std::optional<int> v = volumeStep(record()[MusicVolume]);
    if (v && *v >= 1 && *v <= 200)
        setVolume(QString::number((*v - 1) / 10 * 10));
}

void MusicPanelLogic::volumeLabelClicked()
{
    setVolume(kHundred);
}

// The record is the panel's channel, and the engine acts on its current channel.
void MusicPanelLogic::setVolume(const QString& percent)
{
    record()[MusicVolume] = percent;
    parts_.engine.setVolumePercent(percent);
    view_.setVolumeText(percent);
}

// The sound effect is channel 0's.
void MusicPanelLogic::soundClicked()
{
    if (!parts_.records.of(0)[SoundFileName].isEmpty())
        parts_.engine.setWavePlay(kOne);
}

void MusicPanelLogic::segmentClicked(int segment)
{
    // Segments 0 to 3 ask for 0, 25, 50 or 75 %, and any other segment is ignored.
    if (segment >= 0 && segment < kSegmentCount)
        parts_.engine.setPositionPercentSet(QString::number(segment * 25));
}

// An entry outside 0..100, or without a number, jumps to the start.
void MusicPanelLogic::positionMoveClicked()
{
    if (view_.positionEntry().isEmpty())
        return;
    const double number = numberOfText(view_.positionEntry());
    // For example, "150" becomes "0", and the entry is rewritten with what is sent.
    const QString percent = number < 0 || number > 100 ? kZero : realText(number);
    view_.setPositionEntry(percent);
    parts_.engine.setPositionPercentSet(percent);
}

void MusicPanelLogic::channelLabelClicked()
{
    // Only the panel's channel changes. The next script step without a Channel key sets it back to
    // the commands' channel.
    const int channel = channelText_ == u"Ch-0" ? 1 : 0;
    parts_.records.panelChannel = channel;
    parts_.engine.setChannel(QString::number(channel));
    showChannel(channel);
}

void MusicPanelLogic::showChannel(int channel)
{
    channelText_ = QStringLiteral("Ch-") + QString::number(channel);
    view_.setChannelText(channelText_);
    const MusicValues& applied = parts_.records.of(channel);
    // setTopBox and setRepeatBox also write the record and the engine, through topClicked and
    // repeatClicked.
    setTopBox(int16OrZero(applied[MusicTop]));
    setRepeatBox(int16OrZero(applied[MusicRepeat]));
    showVolume(applied[MusicVolume]);
    showPositionBar(!applied[MusicFileName].isEmpty());
    view_.setTitle(musicPanelTitle(parts_.records, channel));
}

void MusicPanelLogic::showPositionBar(bool live)
{
    // A live bar shows the quarters, seeds the entry with "50" and starts the timer. Otherwise the
    // marks and the entry are cleared and the timer stops.
    if (live) {
        view_.setPlayStripVisible(true);
        view_.setSegmentsVisible(true);
        view_.setPositionEntry(QStringLiteral("50"));
    } else {
        setStrip(kStopped);
        for (int segment = 0; segment < kSegmentCount; ++segment)
            view_.setSegmentColor(segment, kSegment);
        view_.setSegmentsVisible(false);
        view_.setPlayStripVisible(true);
        view_.setPositionEntry(QString());
    }
    positionTimer_->setEnabled(live);
}

// The strip tells whether the engine's channel plays; the quarter holding the position is
// marked. A position between two quarters (24.5 %) leaves the marks as they were.
void MusicPanelLogic::updatePositionBar()
{
    // An empty file on the panel's channel leaves the bar as it was.
    if (record()[MusicFileName].isEmpty())
        return;
    // A play text below 1 shows the stopped colour.
    setStrip(numberOfText(parts_.engine.play()) < 1 ? kStopped : kPlaying);
    const double x = parts_.engine.positionPercent();
    static constexpr std::array<std::pair<double, double>, kSegmentCount> kQuarters{
        {{0, 24}, {25, 49}, {50, 74}, {75, 100}}};
    for (int current = 0; current < kSegmentCount; ++current) {
        const auto [low, high] = kQuarters[std::size_t(current)];
        if (x >= low && x <= high) {
            for (int segment = 0; segment < kSegmentCount; ++segment)
                view_.setSegmentColor(segment, segment == current ? kCurrent : kSegment);
            return;
        }
    }
}

void MusicPanelLogic::placeLeft(int left)
{
    // Only the left edge moves; the top stays where the window is.
    view_.moveTo(left, view_.rect().top);
}

void MusicPanelLogic::placeTop(int top)
{
    view_.moveTo(view_.rect().left, top);
}

void MusicPanelLogic::showVolume(const QString& percent)
{
    view_.setVolumeText(formatDecimals(percent, u"1"));
}

void MusicPanelLogic::setTopBox(int value)
{
    // Any value above 0 checks the box and turns the flag on.
    view_.setTopChecked(value > 0);
    topClicked(value > 0);
}

void MusicPanelLogic::setRepeatBox(int value)
{
    view_.setRepeatChecked(value > 0);
    repeatClicked(value > 0);
}

void MusicPanelLogic::setStrip(const QString& rgb)
{
    view_.setPlayStripColor(rgb);
}

} // namespace qc
