#include "desktopprograms.h"
#include "showfolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qc::e2e {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// Where the windows stand, read from outside as their outer frames: with a window manager's
// frame around them (openbox) and without one. The places the program computes are those of
// the outer frame the window system reports, never of a frame it assumed.
class WindowPlaces : public ShowOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ShowOnX::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(desktop.startWindowManager()) << "openbox did not start";
        }
    }

    // The window's outer frame once it stands still (a window manager may still be framing it).
    Geometry settledFrame(const QString& window) const
    {
        std::optional<Geometry> last;
        for (int i = 0; i < 20; ++i) {
            QThread::msleep(150);
            const std::optional<Geometry> now = session.outerFrame(window);
            if (now && last && now->x == last->x && now->y == last->y && now->width == last->width
                && now->height == last->height)
                return *now;
            last = now;
        }
        return last.value_or(Geometry{});
    }

    DesktopPrograms desktop{session};
};

TEST_P(WindowPlaces, TheAboutDialogStandsCentredByItsOuterFrame)
{
    QuillcastProcess program(session, home());
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());
    session.click(main, 120, 96);  // About
    const QString about = session.waitForWindows(QStringLiteral("^about$")).value(0);
    ASSERT_FALSE(about.isEmpty());
    const Geometry frame = settledFrame(about);
    EXPECT_EQ(frame.x, (kScreenWidth - frame.width) / 2) << "outer frame " << frame.width << "x" << frame.height;
    EXPECT_EQ(frame.y, (kScreenHeight - frame.height) / 2) << "outer frame " << frame.width << "x" << frame.height;
}

TEST_P(WindowPlaces, RememberedPlacesAreKeptOnTheScreenByTheirOuterFrames)
{
    write(QStringLiteral("QCST.INI"), "[QCST]\r\nWin01Left=1500\r\nWin01Top=10860\r\nWin02Left=12300\r\n"
                                      "Win02Top=1500\r\nWin03Left=15000\r\nWin03Top=1500\r\n");
    write(QStringLiteral("show.txt"), "one\r\n");
    QuillcastProcess program(session, home(), {showPath()});
    const QString main = session.waitForWindows(QStringLiteral("^Quillcast$"), kStartTimeoutMs).value(0);
    ASSERT_FALSE(main.isEmpty());

    // 15000 twips is 1000 pixels: the dialog's frame ends at the screen's right edge.
    session.key(main, {QStringLiteral("v")});
    const QString dialog = session.waitForWindows(QStringLiteral("^環境設定 - Quillcast$")).value(0);
    ASSERT_FALSE(dialog.isEmpty());
    const Geometry dialogFrame = settledFrame(dialog);
    EXPECT_EQ(dialogFrame.x, kScreenWidth - dialogFrame.width);
    EXPECT_EQ(dialogFrame.y, 100);
    session.key(dialog, {QStringLiteral("Escape")});  // Esc in the dialog ends the program
    ASSERT_TRUE(program.waitForExit(10000).has_value());

    QuillcastProcess again(session, home(), {showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    const QString display = session.waitForWindows(QStringLiteral("^show\\.txt$")).value(0);
    ASSERT_FALSE(display.isEmpty());
    // 10860 twips is 724 pixels, 12300 is 820: moved only as far as the outer frame needs.
    const Geometry controllerFrame = settledFrame(controller);
    EXPECT_EQ(controllerFrame.y, std::min(724, kScreenHeight - controllerFrame.height))
        << "outer height " << controllerFrame.height;
    EXPECT_EQ(controllerFrame.x, 100);
    const Geometry displayFrame = settledFrame(display);
    EXPECT_EQ(displayFrame.x, std::min(820, kScreenWidth - displayFrame.width))
        << "outer width " << displayFrame.width;
    EXPECT_EQ(again.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, WindowPlaces, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UnderOpenbox" : "WithoutAWindowManager"; });

} // namespace
} // namespace qc::e2e
