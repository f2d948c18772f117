#pragma once

#include "windows/qt/controlfit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace qc::test {

// A designed window as the program opens it, fitted to the installed faces: every control lies
// whole inside the window and every caption fits its control, by the faces' own metrics.
inline void expectFittedControls(QWidget& window)
{
    fitControls(window);
    const QRect inside(QPoint(0, 0), window.size());
    int checked = 0;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || control->size().isEmpty())
            continue;  // a popup of its own (a combo box's list), or a value never seen
        const QRect placed(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(placed))
            << control->objectName().toStdString() << " at " << placed.x() << "," << placed.y() << " "
            << placed.width() << "x" << placed.height() << " in a window of " << window.width() << "x"
            << window.height();
        const CaptionRoom room = captionRoom(*control);
        EXPECT_LE(room.needed, room.available) << control->objectName().toStdString();
        if (room.needed > 0)
            ++checked;
    }
    EXPECT_GT(checked, 0) << "no caption was measured";
}

} // namespace qc::test
