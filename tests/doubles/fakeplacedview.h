#pragma once

#include "windows/placedwindowview.h"

namespace qc::test {

// The placed-window part of an operator window's view: its place, state and visibility as
// fields a test sets and reads. A test's view derives from it for the rest of its view.
template <typename View>
class FakePlacedView : public View {
public:
    explicit FakePlacedView(WindowRect initial, bool shown = true) : place(initial), visible(shown) {}

    WindowRect rect() const override { return place; }
    void moveTo(int left, int top) override
    {
        place.left = left;
        place.top = top;
    }
    WindowState windowState() const override { return state; }
    void setWindowState(WindowState s) override { state = s; }
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }

    WindowRect place;
    WindowState state = WindowState::Normal;
    bool visible;
};

// The same for a window of a fixed size, counting how often it was put back to its size.
template <typename View>
class FakeFixedView : public FakePlacedView<View> {
public:
    using FakePlacedView<View>::FakePlacedView;
    void keepFixedSize() override { ++sizeKept; }
    int sizeKept = 0;
};

} // namespace qc::test
