#pragma once

#include "windows/windownames.h"

#include <QString>

#include <array>

namespace qc {

class Script;
class ShowStates;
class SubDisplayCommands;

// What one sub display shows, for whatever shows it elsewhere (OBS): a closed one shows
// nothing.
struct SubDisplayOutput {
    bool shown = false;
    QString text;     // line breaks as "\n"
    QString picture;  // the picture file's full path; "" for none

    bool operator==(const SubDisplayOutput&) const = default;
};
using SubDisplayOutputs = std::array<SubDisplayOutput, kSubDisplayCount>;

SubDisplayOutputs subDisplayOutputs(const SubDisplayCommands& commands, const ShowStates& showStates,
                                    const Script& script);

} // namespace qc
