#include "windows/qt/widgetwindow.h"

#include "platform/desktop/windowmanagerframe.h"
#include "platform/screen.h"
#include "windows/designsizes.h"

#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace qc {

int toPixels(int twips, const Screen& screen)
{
    return int(std::lround(twips / screen.twipsPerPixel()));
}

int toTwips(int pixels, const Screen& screen)
{
    return int(std::lround(pixels * screen.twipsPerPixel()));
}

QRect pixelRect(QRect twips, const Screen& screen)
{
    return {toPixels(twips.x(), screen), toPixels(twips.y(), screen), toPixels(twips.width(), screen),
            toPixels(twips.height(), screen)};
}

WindowRect frameRectInTwips(const QWidget& widget, const Screen& screen)
{
    QRect frame = widget.frameGeometry();
    // Before its first showing a window has no frame yet: the one the window manager will
    // give it is counted, so that centring and keeping it on the screen place its outer frame
    // as it will stand. Asking creates the native window, which changes nothing that shows.
    if (frame.size() == widget.size()) {
        if (const std::optional<QMargins> expected = expectedFrame(const_cast<QWidget&>(widget))) {
            frame = frame.marginsAdded(*expected);
        } else {
            return {toTwips(frame.x(), screen), toTwips(frame.y(), screen),
                    toTwips(frame.width(), screen) + kTypicalFrame.width,
                    toTwips(frame.height(), screen) + kTypicalFrame.height};
        }
        frame.moveTopLeft(widget.frameGeometry().topLeft());
    }
    return {toTwips(frame.x(), screen), toTwips(frame.y(), screen), toTwips(frame.width(), screen),
            toTwips(frame.height(), screen)};
}

namespace {

// The outer place asked for while the window's frame was not yet known.
const char* const kPendingFramePlace = "qcPendingFramePlace";

} // namespace

void moveFrameTo(QWidget& widget, int leftTwips, int topTwips, const Screen& screen)
{
    const QPoint outer(toPixels(leftTwips, screen), toPixels(topTwips, screen));
    QPoint place = outer;
    const bool frameUnknown = widget.frameGeometry().size() == widget.size();
    // Qt places a native window made before its first showing (to ask for its frame) by its
    // client area while the frame is not yet known: the client goes inside the frame to come.
    if (widget.windowHandle() && frameUnknown) {
        if (const std::optional<QMargins> expected = expectedFrame(widget))
            place += QPoint(expected->left(), expected->top());
    }
    widget.setProperty(kPendingFramePlace, frameUnknown ? QVariant(outer) : QVariant());
    widget.move(place);
}

void settleFramePlace(QWidget& widget)
{
    const QVariant pending = widget.property(kPendingFramePlace);
    if (!pending.isValid() || widget.frameGeometry().size() == widget.size())
        return;
    widget.setProperty(kPendingFramePlace, QVariant());
    // Asked with the frame foreseen; kept on the screen by the frame as it came.
    const QRect frame = widget.frameGeometry();
    const QRect screen = widget.screen() ? widget.screen()->geometry() : frame;
    const QPoint place(std::max(screen.left(), std::min(pending.toPoint().x(), screen.right() + 1 - frame.width())),
                       std::max(screen.top(), std::min(pending.toPoint().y(), screen.bottom() + 1 - frame.height())));
    if (frame.topLeft() != place)
        widget.move(place);
}

bool isClick(const QEvent& event)
{
    return event.type() == QEvent::MouseButtonPress
           && static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
}

WindowState windowStateOf(const QWidget& widget)
{
    const Qt::WindowStates state = widget.windowState();
    if (state & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (state & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void setWindowStateOf(QWidget& widget, WindowState state)
{
    Qt::WindowStates flags = widget.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized)
        flags |= Qt::WindowMinimized;
    else if (state == WindowState::Maximized)
        flags |= Qt::WindowMaximized;
    widget.setWindowState(flags);
}

WidgetWindow::WidgetWindow(QWidget* widget, const Screen& screen, std::function<void()> closeHandlers)
    : widget_(widget), screen_(screen), closeHandlers_(std::move(closeHandlers))
{
}

WidgetWindow::~WidgetWindow()
{
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();
    }
}

void WidgetWindow::show()
{
    if (!widget_)
        return;
    widget_->show();
    widget_->raise();
    // Windows made only to be seen (the sub displays) never take the keyboard from the
    // operator's controller.
    if (!widget_->testAttribute(Qt::WA_ShowWithoutActivating))
        widget_->activateWindow();
}

void WidgetWindow::hide()
{
    if (widget_)
        widget_->hide();
}

void WidgetWindow::restore()
{
    if (widget_)
        setWindowStateOf(*widget_, WindowState::Normal);
}

WindowRect WidgetWindow::rect() const
{
    return widget_ ? frameRectInTwips(*widget_, screen_) : WindowRect{};
}

void WidgetWindow::moveTo(int left, int top)
{
    if (widget_)
        moveFrameTo(*widget_, left, top, screen_);
}

void WidgetWindow::runCloseHandlers()
{
    closeHandlers_();
}

} // namespace qc

namespace qc {

void OuterSizer::resizeTo(int widthTwips, int heightTwips)
{
    const QSize outer(toPixels(widthTwips, screen_), toPixels(heightTwips, screen_));
    QSize frame = widget_.frameGeometry().size() - widget_.geometry().size();
    const bool frameUnknown = frame.isNull();
    // Before its first showing, the frame the window manager says it will give counts already,
    // so that the outer size, and a place kept on the screen by it, are right from the start.
    if (frameUnknown) {
        if (const std::optional<QMargins> expected = expectedFrame(widget_))
            frame = QSize(expected->left() + expected->right(), expected->top() + expected->bottom());
    }
    widget_.resize(outer - frame);
    if (frameUnknown)
        pendingOuter_ = outer;
    else
        pendingOuter_.reset();
}

void OuterSizer::frameMayHaveChanged()
{
    if (!pendingOuter_)
        return;
    const QSize frame = widget_.frameGeometry().size() - widget_.geometry().size();
    if (frame.isNull())
        return;
    const QSize outer = *pendingOuter_;
    pendingOuter_.reset();
    widget_.resize(outer - frame);
}

} // namespace qc
