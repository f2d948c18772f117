#pragma once

#include "platform/globalshortcuts.h"

#include <memory>

namespace qc {

// The way this desktop offers global shortcuts, chosen once the application runs: on a
// Wayland session the GlobalShortcuts portal where there is one; else on X11 (XWayland
// included) keys grabbed on the root window; else none, whose every shortcut is unusable.
std::unique_ptr<GlobalShortcuts> desktopGlobalShortcuts(const QString& desktopId);

} // namespace qc
