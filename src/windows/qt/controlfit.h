#pragma once

class QWidget;

namespace qc {

// The designed windows place their controls in twips, for the faces the design was made with;
// the installed faces may be wider, and a few controls reach past the designed client area.
// Each caption that does not fit its control is set a little smaller (at the smallest size
// its control is made a little wider), and the window grows to hold every control whole.
// Only windows of a fixed size are designed so; others are left as they are. Run once the
// window's controls are built, before it is placed.
void fitControls(QWidget& window);

// The width a control's caption needs and the width it has, in pixels; both 0 for a control
// without a caption.
struct CaptionRoom {
    int needed = 0;
    int available = 0;
};
CaptionRoom captionRoom(const QWidget& control);

} // namespace qc
