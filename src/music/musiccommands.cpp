/*
 * Takes the music keys of a script step through three stages: staging, checking and applying them
 * to the music panel and engine. stageKeys and stageReset fill staging_ and mark it pending. check
 * normalises each slot, turns reset words into "reset", empties the music slots when Show is "0",
 * and sets anyKeySet when any value survives. apply first settles the panel's show state. If the
 * panel is loaded and attached, it then pushes to the panel and engine only the values that differ
 * from records_, which keeps one record per channel. Channel 0's record also holds the sound file
 * and the title for both channels, and clear empties staging_ for the next step.
 */
#include "music/musiccommands.h"

#include "music/musicengine.h"
#include "music/musicpanelhost.h"
#include "music/musicpanellogic.h"
#include "platform/fileexistence.h"
#include "platform/screen.h"
#include "script/commandchecks.h"
#include "script/commandparameters.h"
#include "script/keynames.h"
#include "script/numbers.h"
#include "script/paths.h"
#include "script/script.h"
#include "script/scripttables.h"
#include "script/texthelpers.h"
#include "windows/presentationwindows.h"

#include <cmath>

namespace qc {

namespace {

using namespace musicslot;

// The marker that check writes for any reset word; applyToPanel maps it to each slot's default.
const QString kReset = QStringLiteral("reset");
const QString kZero = QStringLiteral("0");
const QString kHundred = QStringLiteral("100");

// A music path passes checkedFile only if it ends in one of these, compared without regard to
// case.
const QLatin1String kMusicExtensions[] = {
    QLatin1String(".mp3"), QLatin1String(".mid"), QLatin1String(".midi"), QLatin1String(".rmi"),
    QLatin1String(".wav"), QLatin1String(".wma"), QLatin1String(".m4a"), QLatin1String(".ogg"),
    QLatin1String(".aiff"), QLatin1String(".aif"), QLatin1String(".au"), QLatin1String(".flac"),
};

// Where a panel put back to its default place goes: 1 % from the left, 77.6 % down.
constexpr double kResetLeftShare = 0.01;
constexpr double kResetTopShare = 0.776;

// Uses floor, not truncation, so a negative place such as -3.7 becomes -4.
int integerPart(double value)
{
    return int(std::floor(value));
}

} // namespace

// Channel 0's title, when set, is the caption for either channel; otherwise the channel's music
// file name is used, and a fixed fallback caption when that is empty too.
QString musicPanelTitle(const MusicRecords& records, int channel)
{
    if (!records.of(0)[Title].isEmpty())
        return records.of(0)[Title];
    const QString name = fileNameOfPath(records.of(channel)[MusicFileName]);
    return name.isEmpty() ? QStringLiteral("音楽") : name;
}

MusicCommands::MusicCommands(Parts parts, const Screen& screen, const FileExistence& files)
    : CommandFamily(Command::MusicSet, Command::MusicReset), parts_(parts), screen_(screen), files_(files)
{
}

// Only keys that keySlot maps to a nonzero slot are staged, and a later duplicate key overwrites
// an earlier one. anyKeySet is left to check, which sees whether the value survives.
void MusicCommands::stageKeys(const QString& line)
{
    const CommandParameters params = parseCommandParameters(line, true);
    for (qsizetype i = 0; i < params.count(); ++i) {
        if (const int slot = keySlot(kMusicKeyNames, params.keys[i])) {
            staging_.values[std::size_t(slot)] = params.values[i];
            staging_.pending = true;
        }
    }
}

// Only a music panel on the screen goes back to its defaults.
void MusicCommands::stageReset()
{
    // Slots before SoundFileName in index order are not touched, so a reset never changes the
    // channel or the show state.
    if (parts_.showStates.panelShowState() != ShowState::Shown)
        return;
    for (std::size_t slot = SoundFileName; slot <= Title; ++slot)
        staging_.values[slot] = kReset;
    staging_.anyKeySet = true;
    staging_.pending = true;
}

// The value as written when it names, against the script's folder, an existing file of the
// right kind in 5 to 300 characters; "" otherwise.
QString MusicCommands::checkedFile(const QString& value, bool music) const
{
    // The result is the value as written, not the resolved path, so applyToPanel resolves it again
    // against the script's folder when it hands it to the engine.
    const QString path = resolveScriptFile(parts_.script.location().folder, value);
    if (path.size() < 5 || path.size() > 300)
        return {};
    bool rightKind = false;
    if (music) {
        for (const QLatin1String extension : kMusicExtensions)
            rightKind = rightKind || path.endsWith(extension, Qt::CaseInsensitive);
    } else {
        rightKind = path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
    }
    return rightKind && files_.fileExists(path) ? value : QString();
}

// Each slot is checked in place; an emptied or failed value stays empty and later counts as not
// given.
void MusicCommands::check()
{
    MusicValues& values = staging_.values;
    // Only slots from SoundFileName on accept a reset word; Channel and Show always go through
    // their own check.
    const auto check = [&](std::size_t slot, auto checked) {
        QString& value = values[slot];
        if (!value.isEmpty()) {
            if (slot >= SoundFileName && isResetWord(value))
                value = kReset;
            else
                value = checked(value);
        }
        if (!value.isEmpty())
            staging_.anyKeySet = true;
    };
    const auto flag = [](const QString& v) { return checkedInt(v, u"0", u"1", kZero); };
    // Left and Top are percentages of the screen between -100 and 200, which applyToPanel turns
    // into twips.
    const auto place = [](const QString& v) { return clampRealText(v, u"-100", u"200", kReset); };

    check(Channel, flag);
    // Show is checked before the clearing below, so the test sees the normalised value.
    check(Show, [](const QString& v) { return checkedShow(v); });
    // Turning the panel off ignores everything else the step asks of the music.
    if (values[Show] == kZero) {
        for (std::size_t slot = SoundFileName; slot <= Title; ++slot)
            values[slot].clear();
    }
    check(SoundFileName, [this](const QString& v) { return checkedFile(v, false); });
    check(SoundPlay, flag);
    check(Left, place);
    check(Top, place);
    check(MusicFileName, [this](const QString& v) { return checkedFile(v, true); });
    check(MusicPlay, flag);
    check(MusicTop, flag);
    check(MusicRepeat, flag);
    check(MusicVolume, [](const QString& v) { return clampRealText(v, u"0", u"200", kHundred); });
    check(MusicPosition, [](const QString& v) { return clampRealText(v, u"0", u"100", kZero); });
    check(Title, [](const QString& v) { return limitLength(v, 80); });
}

// A step whose keys all failed their checks changes nothing, not even the show state.
void MusicCommands::apply()
{
    if (!staging_.anyKeySet)
        return;
    // The show state changes first, so a panel loaded here by Show 1 or 2 is attached before
    // values are pushed into it. Showing the window comes last, after the values are in place.
    applyShow();
    if (parts_.showStates.panelShowState() != ShowState::NotLoaded && parts_.host.panel())
        applyToPanel();
    if (staging_.values[Show] == u"1")
        parts_.windows.showMusicPanel();
}

// At most one change of the panel's show state; loading it runs its load handler.
void MusicCommands::applyShow()
{
    // Show 0 unloads a loaded panel. Show 2 hides a shown panel and loads an unloaded one without
    // showing it. Show 1 loads an unloaded panel, and apply shows it afterwards; every other
    // pairing does nothing here.
    const QString& show = staging_.values[Show];
    const ShowState state = parts_.showStates.panelShowState();
    if (show == u"0" && state != ShowState::NotLoaded)
        parts_.windows.unloadMusicPanel();
    else if (show == u"2" && state == ShowState::Shown)
        parts_.windows.hideMusicPanel();
    else if (show == u"2" && state == ShowState::NotLoaded)
        parts_.windows.loadMusicPanel();
    else if (show == u"1" && state == ShowState::NotLoaded)
        parts_.windows.loadMusicPanel();
}

// Each slot acts only when given and, for most slots, only when it differs from the applied
// record, so repeating a step's value issues no engine call.
void MusicCommands::applyToPanel()
{
    MusicValues& values = staging_.values;
    MusicPanelLogic& panel = *parts_.host.panel();
    MusicEngine& engine = parts_.engine;
    const auto given = [&](std::size_t slot) { return !values[slot].isEmpty(); };
    const auto isReset = [&](std::size_t slot) { return values[slot] == kReset; };
    // A given value, or what "reset" stands for.
    const auto valueOr = [&](std::size_t slot, const QString& whenReset) {
        return isReset(slot) ? whenReset : values[slot];
    };

    if (given(Left)) {
        // For example, on a screen 19200 twips wide, Left "50" places the panel at 9600, and
        // "reset" places it at 192.
        const double share = isReset(Left) ? kResetLeftShare : numberOfText(values[Left]) / 100;
        panel.placeLeft(integerPart(screen_.widthTwips() * share));
    }
    if (given(Top)) {
        const double share = isReset(Top) ? kResetTopShare : numberOfText(values[Top]) / 100;
        panel.placeTop(integerPart(screen_.heightTwips() * share));
    }

    // A step without a channel key puts the panel back on the commands' channel.
    if (!given(Channel) && records_.commandChannel != records_.panelChannel)
        values[Channel] = QString::number(records_.commandChannel);
    // From here on, panelChannel and commandChannel are equal. Any value other than 1 selects
    // channel 0.
    if (given(Channel)) {
        const int channel = int16OrZero(values[Channel]) == 1 ? 1 : 0;
        records_.commandChannel = channel;
        records_.panelChannel = channel;
        engine.setChannel(QString::number(channel));
        panel.showChannel(channel);
    }
    const int ch = records_.commandChannel;
    MusicValues& applied = records_.of(ch);
    MusicValues& first = records_.of(0);

    // The sound effect lives in channel 0's record whatever the channel. Here "reset" compares
    // unequal to an empty stored value, is stored as empty, and clears the engine's sound file.
    if (given(SoundFileName) && values[SoundFileName] != first[SoundFileName]) {
        first[SoundFileName] = valueOr(SoundFileName, QString());
        engine.setWavePathFile(first[SoundFileName].isEmpty()
                                   ? QString()
                                   : resolveScriptFile(parts_.script.location().folder, first[SoundFileName]));
        panel.setSoundMarkVisible(!first[SoundFileName].isEmpty());
    }
    // The sound plays only while a sound file is held; "reset" sends "0".
    if (given(SoundPlay) && !first[SoundFileName].isEmpty())
        engine.setWavePlay(valueOr(SoundPlay, kZero));

    // For example, a "reset" music file stores empty and closes the channel.
    if (given(MusicFileName) && values[MusicFileName] != applied[MusicFileName]) {
        applied[MusicFileName] = valueOr(MusicFileName, QString());
        // The caption follows the new file unless a title is in force.
        if (first[Title].isEmpty() && !given(Title))
            values[Title] = kReset;
        engine.setPathFile(applied[MusicFileName].isEmpty()
                               ? QString()
                               : resolveScriptFile(parts_.script.location().folder, applied[MusicFileName]));
        // The engine empties its path when the file is missing or fails to open, and the record
        // follows, so a later Play on this channel is skipped.
        if (engine.pathFile().isEmpty())
            applied[MusicFileName].clear();
        panel.showPositionBar(!applied[MusicFileName].isEmpty());
    }

    if (given(MusicVolume) && values[MusicVolume] != applied[MusicVolume]) {
        // "reset" stands for 100 %.
        applied[MusicVolume] = valueOr(MusicVolume, kHundred);
        // Through 1 first, so that 0 % reaches the device even when the engine holds 0 already.
        if (numberOfText(applied[MusicVolume]) < 1)
            engine.setVolumePercent(QStringLiteral("1"));
        engine.setVolumePercent(applied[MusicVolume]);
        panel.showVolume(applied[MusicVolume]);
    }
    if (given(MusicPosition) && values[MusicPosition] != applied[MusicPosition]) {
        applied[MusicPosition] = valueOr(MusicPosition, kZero);
        engine.setPositionPercentSet(applied[MusicPosition]);
    }
    // Play goes to the engine only when this channel holds a music file, and "reset" stops it.
    if (given(MusicPlay) && !applied[MusicFileName].isEmpty())
        engine.setPlay(valueOr(MusicPlay, kZero));

    if (given(MusicTop) && values[MusicTop] != applied[MusicTop]) {
        applied[MusicTop] = valueOr(MusicTop, kZero);
        engine.setTop(applied[MusicTop]);
        // setTopBox also calls topClicked, which writes the panel channel's record and the
        // engine's box. After the channel step, that is the same channel.
        panel.setTopBox(int16OrZero(applied[MusicTop]));
    }
    if (given(MusicRepeat) && values[MusicRepeat] != applied[MusicRepeat]) {
        applied[MusicRepeat] = valueOr(MusicRepeat, kZero);
        engine.setRepeat(applied[MusicRepeat]);
        panel.setRepeatBox(int16OrZero(applied[MusicRepeat]));
    }

    // A new music file sets values[Title] to "reset" when no title is in force. That compares
    // unequal to the empty stored title, so the caption is recomputed from the new file name.
    if (given(Title) && values[Title] != first[Title]) {
        first[Title] = valueOr(Title, QString());
        panel.setCaption(musicPanelTitle(records_, ch));
    }
}

// Leaves staging_ empty so that the next step starts with no keys given.
void MusicCommands::clear()
{
    staging_.values.fill(QString());
    staging_.anyKeySet = false;
    staging_.pending = false;
}

} // namespace qc
