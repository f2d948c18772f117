#pragma once

#include "windows/windownames.h"

#include <array>

namespace qc {

// What the window manager recorded of a script-driven window.
enum class ShowState { NotLoaded, LoadedHidden, Shown };

// The recorded show states of the script-driven windows. Only the window manager and the
// windows' own closing change them.
struct ShowStateRecords {
    std::array<ShowState, kSubDisplayCount> subShowState{};
    ShowState panelShowState = ShowState::NotLoaded;
};

} // namespace qc
