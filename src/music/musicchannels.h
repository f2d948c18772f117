#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qc {

inline constexpr int kMusicChannelCount = 2;

// What one music channel holds. The device's answers are read as numbers once, as they come.
struct MusicChannelState {
    QString loadedPath;            // the file open on the channel; "" when none
    QString playingPath;           // loadedPath while it plays or waits to repeat
    bool playFlag = false;         // the play request last accepted
    bool topFlag = false;          // rewind to the start when stopped
    bool repeatFlag = false;       // restart after the end
    QString fileExtension;         // lower case, "" without a dot
    std::optional<double> baseVolume;  // read back after opening: what 100 % stands for
    double volumePercent = 100;        // of baseVolume, 0..200, at most 5 decimals
    std::optional<double> length;      // in milliseconds; none while no file is open
    double position = 0;               // in milliseconds
    double positionPercent = 0;        // of the length, at most 5 decimals
    int restartCountdown = 0;      // whole seconds before a repeat restarts
};

// A channel argument as a channel: its number rounded (halves to even); anything but 0 or 1
// is channel 0.
int musicChannelOf(QStringView channel);
int musicChannelOf(int channel);

// The media device's name of a channel's file: "qcMusicCh0" or "qcMusicCh1".
QString musicAliasOf(int channel);

// A percentage as the music boxes show it, rounded to at most 5 decimals ("33.33333").
QString fiveDecimalsText(double value);
// The same percentage as a number.
double fiveDecimals(double value);

} // namespace qc
