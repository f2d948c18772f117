#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace qc {

// The frame the window manager will put around a top-level window, in the window's logical
// pixels, asked before the window is first shown (EWMH's _NET_REQUEST_FRAME_EXTENTS) so that
// its outer frame can be placed where it belongs from the start. No frame where no window
// manager runs or the desktop is not X11; nullopt where a window manager runs but does not
// answer. Asked once per window.
std::optional<QMargins> expectedFrame(QWidget& window);

} // namespace qc
