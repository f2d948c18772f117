/*
 * Helpers for placed windows: turning a recorded state number into a WindowState, and moving a
 * rect so it stays on the screen.
 */
#include "windows/placedwindowview.h"

#include "platform/screen.h"
#include "script/numbers.h"
#include "script/screengeometry.h"

namespace qc {

WindowState windowStateOfText(const QString& text)
{
    // Text that is not a number reads as 0, which gives Normal, as does any number other than 1 or
    // 2.
    switch (int16OfText(text).value_or(0)) {
    case 1: return WindowState::Minimized;
    case 2: return WindowState::Maximized;
    default: return WindowState::Normal;
    }
}

WindowRect keptOnScreen(WindowRect rect, const Screen& screen)
{
    // Only left and top change; width and height pass through.
    rect.left = positionOnScreen(rect.left, rect.width, screen.widthTwips());
    rect.top = positionOnScreen(rect.top, rect.height, screen.heightTwips());
    return rect;
}

void keepOnScreen(PlacedWindowView& view, const Screen& screen)
{
    const WindowRect place = keptOnScreen(view.rect(), screen);
    view.moveTo(place.left, place.top);
}

} // namespace qc
