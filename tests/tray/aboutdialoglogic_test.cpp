/*
 * Checks the about dialog's logic against a fake view and the real window manager over a fake
 * loader: where the dialog places itself on load, and which windows the loader sees closed, loaded
 * or shown when it is dismissed with OK or with Esc.
 */
#include "windows/windowflags.h"
#include "tray/aboutdialoglogic.h"
#include "windows/windowmanager.h"
#include "windows/windowregistry.h"

#include "doubles/defaultsettings.h"
#include "doubles/fakeplacedview.h"
#include "doubles/fakescreen.h"
#include "doubles/fakewindows.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

class FakeAboutView : public test::FakePlacedView<AboutDialogView> {
public:
    // A fixed 3855 by 2790 size, so the centring arithmetic in the tests below has known inputs.
    FakeAboutView() : FakePlacedView({0, 0, 3855, 2790}) {}
};

// Members are built in declaration order, so the registry, records, settings and screen exist
// before the manager and the logic constructed from them.
class AboutDialogTest : public ::testing::Test {
protected:
    test::FakeWindowLoader loader;
    WindowRegistry registry{loader};
    ShowStateRecords records;
    Settings settings = test::defaultSettings();
    test::FakeScreen screen{15360, 11520};
    WindowManager windows{registry, records, settings, screen};
    WindowFlags flags;
    FakeAboutView view;
    AboutDialogLogic logic{view, windows, flags, screen};
};

TEST_F(AboutDialogTest, OpensCentredRoundedDown)
{
    view.state = WindowState::Minimized;
    logic.onLoad();
    // The top follows the same way: (11520 - 2790) / 2 = 4365 exactly; the minimised state is
    // reset to normal as well.
    EXPECT_EQ(view.place.left, 5752);   // (15360 - 3855) / 2 = 5752.5
    EXPECT_EQ(view.place.top, 4365);
    EXPECT_EQ(view.state, WindowState::Normal);
}

TEST_F(AboutDialogTest, ClosingReturnsToTheMainWindow)
{
    windows.openAboutDialog();
    // The fake loader's close hook runs the logic's query-unload and unload handlers when frmMi80
    // is closed, as a real close would.
    loader.onClose["frmMi80"] = [this] { logic.onQueryUnload(); logic.onUnload(); };
    loader.log.clear();
    logic.onOk();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(loader.log, QStringList({"frmMi80.close", "frmMi00.load", "frmMi00.restore", "frmMi00.show"}));
    EXPECT_EQ(windows.frontWindow(), FrontWindow::Main);
}

TEST_F(AboutDialogTest, EscQuitsTheProgram)
{
    windows.openMainWindow();
    windows.openAboutDialog();
    loader.onClose["frmMi80"] = [this] { logic.onQueryUnload(); logic.onUnload(); };
    loader.log.clear();
    EXPECT_TRUE(logic.onKeyPress(QChar(27)));
    EXPECT_TRUE(flags.quitting);
    EXPECT_EQ(loader.log, QStringList({"frmMi80.close", "frmMi00.close"}));   // no way back to the main window
    // Any key other than Esc is not handled and returns false.
    EXPECT_FALSE(logic.onKeyPress(u'a'));
}

} // namespace
} // namespace qc
