#include "windows/qt/operatorwindow.h"

#include "windows/qt/widgetwindow.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace qc {

namespace {

// Longer than a window manager takes to tell a maximise's size and state one after the other.
constexpr int kSteadyMs = 250;

} // namespace

QtOperatorWindow::QtOperatorWindow()
{
    steady_.setSingleShot(true);
    steady_.setInterval(kSteadyMs);
    connect(&steady_, &QTimer::timeout, this, [this] {
        if (windowState() == Qt::WindowNoState)
            normal_ = geometry();
    });
    undoing_.setSingleShot(true);
    undoing_.setInterval(kSteadyMs);
    connect(&undoing_, &QTimer::timeout, this, [this] { backToNormalPlace(); });
}

void QtOperatorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & Qt::WindowMaximized) {
        steady_.stop();  // the size it may have been given first is the maximised one
        undoing_.start();
    }
    windowResized();
}

void QtOperatorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    settleFramePlace(*this);
    if (!partOfAnUndo())
        windowResized();
}

void QtOperatorWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    settleFramePlace(*this);
    partOfAnUndo();
}

bool QtOperatorWindow::partOfAnUndo()
{
    if (undoing_.isActive()) {
        undoing_.start();  // the window manager's news still arriving
        return true;
    }
    steady_.start();
    return false;
}

void QtOperatorWindow::backToNormalPlace()
{
    if (normal_ && windowState() == Qt::WindowNoState && geometry() != *normal_)
        setGeometry(*normal_);
    else
        windowResized();
}

void QtOperatorWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (isClick(*event))
        windowClicked();
}

void QtOperatorWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closeBox_)
        closeBox_();
}

} // namespace qc
