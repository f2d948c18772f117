/*
 * Tests SplashLogic with a fake placed view, a 15360 by 11520 FakeScreen and SteppedTimers that
 * fire only when tickAll is called. The three callbacks given to the logic (end, unload and start,
 * the last told whether the splash was minimised) each append to events, so a test checks which
 * ran and in what order.
 */
#include "shell/splashlogic.h"

#include "doubles/fakescreen.h"
#include "doubles/fakeplacedview.h"
#include "platform/steppedtimers.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

class FakeSplashView : public test::FakePlacedView<SplashView> {
public:
    FakeSplashView() : FakePlacedView({0, 0, 4801, 2701}) {}
};

class SplashTest : public ::testing::Test {
protected:
    test::FakeScreen screen{15360, 11520};
    SteppedTimers timers;
    FakeSplashView view;
    QStringList events;
    SplashLogic logic{view, screen, timers,
                      {[this] { events << "end"; }, [this] { events << "unload"; },
                       [this](bool minimised) { events << (minimised ? "start minimised" : "start"); }}};
};

TEST_F(SplashTest, CentredThenStartsAfterTwoSeconds)
{
    logic.onLoad();
    // Centring uses whole-number halves: (15360 - 4801) / 2 = 5279 and (11520 - 2701) / 2 = 4409.
    EXPECT_EQ(view.place.left, 5279);
    EXPECT_EQ(view.place.top, 4409);
    ASSERT_EQ(timers.timers().size(), 1u);
    EXPECT_EQ(timers.timers()[0]->intervalMs(), 2000);
    EXPECT_TRUE(events.isEmpty());
    timers.tickAll();
    // The two-second timer unloads the splash before starting the main program.
    EXPECT_EQ(events, QStringList({"unload", "start"}));
    timers.tickAll();   // fires once only
    EXPECT_EQ(events.size(), 2);
}

TEST_F(SplashTest, AMinimisedSplashIsPassedOnAndAMaximisedOneUndone)
{
    view.state = WindowState::Maximized;
    // onShown puts a maximised splash back to Normal.
    logic.onShown();
    EXPECT_EQ(view.state, WindowState::Normal);
    logic.onLoad();
    // The state when the timer fires decides which start is asked for.
    view.state = WindowState::Minimized;
    timers.tickAll();
    EXPECT_EQ(events.last(), "start minimised");
}

TEST_F(SplashTest, EscEndsAtOnce)
{
    logic.onLoad();
    EXPECT_FALSE(logic.onKeyPress(u'c'));
    EXPECT_TRUE(logic.onKeyPress(QChar(27)));
    // After Esc and a tick, only end is recorded; the timer's unload and start never come.
    timers.tickAll();
    EXPECT_EQ(events, QStringList({"end"}));
}

} // namespace
} // namespace qc
