/*
 * Checks the screen placement helpers against a FakeScreen of 15360 by 11520. The AtFraction
 * helpers place a window at a fraction of the space the screen leaves free, or size it as a
 * fraction of the screen. The valid helpers keep a value within the screen and otherwise fall back
 * to half the screen. positionOnScreen pulls a window back so that it is on the screen, and the
 * last test shows that the screen's size is read on every call.
 */
#include "script/numbers.h"
#include "script/screengeometry.h"

#include "doubles/fakescreen.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

class ScreenGeometry : public ::testing::Test {
protected:
    test::FakeScreen screen{15360, 11520};
};

TEST_F(ScreenGeometry, FractionsOfTheFreeSpace)
{
    EXPECT_EQ(leftAtFraction(u"0.5", u"0", screen), "7680");
    // (15360 - 5160) x 0.5 = 5100.
    EXPECT_EQ(leftAtFraction(u"0.5", u"5160", screen), "5100");
    EXPECT_EQ(topAtFraction(u"0.5", u"2535", screen), "4492");     // floor of 4492.5
    EXPECT_EQ(leftAtFraction(u"0.75", u"20000", screen), "11520"); // too wide counts as 0
    EXPECT_EQ(leftAtFraction(u"1.5", u"0", screen), "7680");       // a bad fraction is 0.5
    EXPECT_EQ(leftAtFraction(u"-0.1", u"0", screen), "7680");
    // 0.72 x 15360 = 11059.2, floored to 11059; 0.42 x 11520 = 4838.4 gives 4838.
    EXPECT_EQ(widthAtFraction(u"0.72", screen), "11059");
    EXPECT_EQ(heightAtFraction(u"0.42", screen), "4838");
}

TEST_F(ScreenGeometry, ValidPlacesFallBackToHalfTheScreen)
{
    EXPECT_EQ(validLeft(u"1200", screen), "1200");
    EXPECT_EQ(validLeft(u"15360", screen), "15360");
    EXPECT_EQ(validLeft(u"15361", screen), "7680");
    EXPECT_EQ(validLeft(u"-1", screen), "7680");
    // Text that is no number reads as 0, which is on the screen, so it is kept.
    EXPECT_EQ(validTop(u"abc", screen), "0");
    EXPECT_EQ(validTop(u"20000", screen), "5760");
    EXPECT_EQ(validWidth(u"100.5", screen), "100");               // 32-bit rounding, half to even
    EXPECT_EQ(validHeight(u"11520", screen), "11520");
    // 1e12 does not fit in 32 bits, so the result is an error rather than the fallback.
    EXPECT_EQ(validLeft(u"1e12", screen), std::nullopt);
}

TEST(PositionOnScreen, PullsWindowsBack)
{
    // A window that would run off the right edge is moved so that its far edge meets the screen's:
    // 15360 - 2000 = 13360.
    EXPECT_EQ(positionOnScreen(15000, 2000, 15360), 13360);
    EXPECT_EQ(positionOnScreen(-300, 2000, 15360), 0);
    EXPECT_EQ(positionOnScreen(500, 2000, 15360), 500);
    EXPECT_EQ(positionOnScreen(13360, 2000, 15360), 13360);       // its far edge on the screen's
    EXPECT_EQ(positionOnScreen(0, 20000, 15360), 0);              // wider than the screen
    EXPECT_EQ(positionOnScreen(-5000, 20000, 15360), 0);
    EXPECT_EQ(positionOnScreen(11000, 1000, 11520), 10520);
    // Adding the position and the width would overflow a 32-bit int, yet the result is still the
    // left edge.
    EXPECT_EQ(positionOnScreen(2147483647, 2147483647, 11520), 0);  // no overflow
}

TEST_F(ScreenGeometry, TheScreenIsAskedAfreshEveryTime)
{
    EXPECT_EQ(widthAtFraction(u"0.5", screen), "7680");
    screen.resize(28800, 16200);
    EXPECT_EQ(widthAtFraction(u"0.5", screen), "14400");
    // After the resize, 20000 lies within the new width of 28800 and is kept.
    EXPECT_EQ(validLeft(u"20000", screen), "20000");
}

} // namespace
} // namespace qc
