#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace qc {

// The Qt side every operator window shares: a change of state or size and a click on the
// window itself go to its handlers, and its close box never closes it behind the program's
// back: the handler given unloads it by name, so its closing handlers run in order.
//
// A maximise the window manager makes is undone by the window's handler; the window then
// goes back to its last normal place and size. Window managers tell a maximise's new size and
// its new state in either order and restore their own idea of the old place, so the place is
// the one the window held steady before, and what comes between is not the window's concern.
class QtOperatorWindow : public QWidget {
public:
    QtOperatorWindow();

    void setCloseBoxHandler(std::function<void()> handler) { closeBox_ = std::move(handler); }

protected:
    // Minimised, maximised, restored or resized.
    virtual void windowResized() {}
    // A left click on the window, not on one of its controls.
    virtual void windowClicked() {}

    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether a move or resize belongs to a maximise being undone: only where it ends counts.
    bool partOfAnUndo();
    void backToNormalPlace();

    std::function<void()> closeBox_;
    std::optional<QRect> normal_;  // the client area held steady in the normal state
    QTimer steady_;                // a place is the normal one once it has held this long
    QTimer undoing_;               // the window manager's news of a maximise still arriving
};

} // namespace qc
