/*
 * Tests the presentation controller windows and the display window under Qt, each built over a
 * shared rig that supplies settings, engine, window manager, flags, clipboard, shell and text
 * host. Tests construct a QtController of kind Full or Simple, or a QtDisplayWindow, and check
 * object names, titles, sizes, captions and tab order. Behaviour tests call logic().onLoad() and
 * usually show() first, then drive keys and clicks through QTest and read back the engine's step
 * pointer, the rig's recorded clipboard puts and shell opens. A last test checks the font probe's
 * face substitution.
 */
#include "controlsfit.h"
#include "platform/desktop/qtfontprobe.h"
#include "presentation/qtcontroller.h"
#include "presentation/qtdisplaywindow.h"

#include "doubles/presentationrig.h"
#include "qtprinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qc {
namespace {

// The presentation windows on the offscreen platform over the real engine.
class PresentationWidgets : public ::testing::Test, protected test::PresentationRig {
protected:
    // Four script lines; the display window test below expects the first line to give the title
    // "Night", and the controller shows 4 as the total after loading it.
    PresentationWidgets() : PresentationRig({"'qc-title Night", "A", "", "B"}) {}

    template <typename T>
    T* child(QWidget& window, const char* name)
    {
        // findChild searches by object name and yields nullptr when nothing matches, so tests
        // assert non-null before dereferencing.
        return window.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(PresentationWidgets, FullControllerControls)
{
    QtController window(ControllerKind::Full, screen, {settings, engine, windows, flags});
    EXPECT_EQ(window.objectName(), "frmMi01");
    EXPECT_EQ(window.windowTitle(), "操作 - Quillcast");
    EXPECT_EQ(window.size(), QSize(601, 64));
    // Expected geometry is in pixels relative to the controller window, one row per button, with
    // its Japanese caption and hotkey letter.
    const struct {
        const char* name;
        const char* caption;
        QRect pixels;
    } buttons[] = {
        {"cmdTop", "先頭 z", {144, 0, 65, 41}},        {"cmdBack", "前へ x", {216, 0, 65, 41}},
        {"cmdBackClpOff", "Off", {216, 48, 65, 17}},    {"cmdNext", "次へ c", {376, 0, 65, 41}},
        {"cmdNextClpOff", "Off", {376, 48, 65, 17}},    {"cmdBottom", "最後 v", {456, 0, 65, 41}},
        {"cmdCancel", "キャンセル b", {528, 0, 65, 41}}, {"cmdOff", "終了", {528, 48, 65, 17}},
    };
    // The button's name is streamed into each assertion, so a failure says which row broke; ASSERT
    // stops the test at the first missing button.
    for (const auto& b : buttons) {
        auto* button = child<QPushButton>(window, b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->geometry(), b.pixels) << b.name;
    }
    ASSERT_NE(child<QLineEdit>(window, "txtJump"), nullptr);
    ASSERT_NE(child<QCheckBox>(window, "chkClip"), nullptr);
    EXPECT_EQ(child<QCheckBox>(window, "chkClip")->text(), "クリップ");
}

// The installed faces are wider than the design's: the Off buttons' row and the simple
// controller's キャンセル b are shown whole.
TEST_F(PresentationWidgets, EveryControlWholeAndEveryCaptionFitting)
{
    // Both controller kinds are built in turn; SCOPED_TRACE tags any failure with frmMi01 or
    // frmMi01a.
    for (const auto kind : {ControllerKind::Full, ControllerKind::Simple}) {
        QtController window(kind, screen, {settings, engine, windows, flags});
        SCOPED_TRACE(window.objectName().toStdString());
        test::expectFittedControls(window);
    }
}

TEST_F(PresentationWidgets, FullControllerTabOrder)
{
    QtController window(ControllerKind::Full, screen, {settings, engine, windows, flags});
    QStringList order;
    QWidget* widget = child<QPushButton>(window, "cmdNext");
    // Ten steps list each of the ten focusable controls once; the chain wraps, so starting at
    // cmdNext the order runs on to cmdOff and restarts at cmdTop.
    for (int i = 0; i < 10; ++i) {
        order << widget->objectName();
        // Labels and other NoFocus widgets, and the window itself, are skipped so only controls a
        // Tab press can reach are recorded.
        do {
            widget = widget->nextInFocusChain();
        } while (widget->focusPolicy() == Qt::NoFocus || widget == &window);
    }
    EXPECT_EQ(order, QStringList({"cmdNext", "cmdNextClpOff", "cmdBottom", "chkClip", "cmdCancel", "cmdOff",
                                  "cmdTop", "cmdBack", "cmdBackClpOff", "txtJump"}));
}

TEST_F(PresentationWidgets, SimpleControllerHasOnlyTheFourButtons)
{
    QtController window(ControllerKind::Simple, screen, {settings, engine, windows, flags});
    EXPECT_EQ(window.objectName(), "frmMi01a");
    EXPECT_EQ(window.size(), QSize(353, 57));
    QStringList names;
    // Sorted so the comparison does not depend on the order in which findChildren returns the
    // buttons.
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        names << button->objectName();
    names.sort();
    EXPECT_EQ(names, QStringList({"cmdBack", "cmdCancel", "cmdNext", "cmdTop"}));
    EXPECT_EQ(child<QLineEdit>(window, "txtJump"), nullptr);
}

TEST_F(PresentationWidgets, KeysTypedOnAControllerButtonStep)
{
    QtController window(ControllerKind::Full, screen, {settings, engine, windows, flags});
    // onLoad loads the script, so the total label reads 4 and stepping has somewhere to go.
    window.logic().onLoad();
    window.show();
    auto* top = child<QPushButton>(window, "cmdTop");
    top->setFocus();
    // The C key is pressed while a button has focus; the expected step shows the key acts on the
    // window rather than being swallowed by the button.
    QTest::keyClick(top, Qt::Key_C);
    EXPECT_EQ(engine.stepPointer(), 2);
    EXPECT_EQ(child<QLabel>(window, "lblShowTxtPoint")->text(), "2");
    EXPECT_EQ(child<QLabel>(window, "lblShowTxtTotal")->text(), "4");
    // Stepping onto the line "A" puts it on the clipboard with a CRLF ending.
    EXPECT_EQ(clipboard.puts, QStringList({"A\r\n"}));
}

TEST_F(PresentationWidgets, EnterInTheJumpBoxWaitsForNext)
{
    QtController window(ControllerKind::Full, screen, {settings, engine, windows, flags});
    window.logic().onLoad();
    window.show();
    auto* jump = child<QLineEdit>(window, "txtJump");
    jump->setFocus();
    // Enter in the jump box only records the target "4"; the jump happens on the next cmdNext
    // click, which moves the pointer to 4 and empties the box.
    QTest::keyClicks(jump, "4");
    QTest::keyClick(jump, Qt::Key_Return);
    EXPECT_EQ(engine.stepPointer(), 0);            // nothing stepped yet
    EXPECT_EQ(jump->text(), "4");
    child<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(engine.stepPointer(), 4);
    EXPECT_EQ(jump->text(), "");
}

TEST_F(PresentationWidgets, DisplayWindowShowsTheStepInItsColours)
{
    QtDisplayWindow window(screen,
                           {settings, script, windows, displayCommands, engine, presentation.clipboard(), host, flags},
                           {shell, screen, {}});
    // Set before onLoad so the load picks it up; "203060" is read as hex RGB, giving 0x20, 0x30,
    // 0x60 in the check below.
    settings.setText(SettingKey::ShowTxtBColor, "203060");
    window.logic().onLoad();
    EXPECT_EQ(window.objectName(), "frmMi02");
    EXPECT_EQ(window.windowTitle(), "Night");
    auto* text = child<QPlainTextEdit>(window, "txtShowTxt");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(0x20, 0x30, 0x60));
    // The host hands over CRLF text; the edit shows LF-separated lines while window.text() still
    // returns the CRLF form.
    host.showText("one\r\ntwo\r\n");
    EXPECT_EQ(text->toPlainText(), "one\ntwo\n");
    EXPECT_EQ(window.text(), "one\r\ntwo\r\n");
    ASSERT_NE(child<QLineEdit>(window, "txtCursorCls"), nullptr);
    ASSERT_NE(child<QLabel>(window, "imgCm0"), nullptr);
}

TEST_F(PresentationWidgets, OnlyALeftClickIsAClick)
{
    QtDisplayWindow window(screen,
                           {settings, script, windows, displayCommands, engine, presentation.clipboard(), host, flags},
                           {shell, screen, {"/help/a.html", "/help/b.html"}});
    window.logic().onLoad();
    window.show();
    // Placed 200 pixels off the left edge so that a click pulling the window back would show as x
    // becoming 0.
    window.move(-200, 50);   // hanging off the screen's left edge
    auto* text = child<QPlainTextEdit>(window, "txtShowTxt");
    auto* mark = child<QLabel>(window, "imgCm2");
    auto* banner = child<QLabel>(window, "imgCm0");
    window.showBanners(2000);

    // Neither a right click on the text nor a left click on the third banner moves the window or
    // opens anything.
    QTest::mouseClick(text->viewport(), Qt::RightButton);
    QTest::mouseClick(mark, Qt::LeftButton);             // the third banner has no click action
    EXPECT_EQ(window.pos().x(), -200);
    EXPECT_TRUE(shell.opened.isEmpty());

    QTest::mouseClick(banner, Qt::RightButton);
    EXPECT_TRUE(shell.opened.isEmpty());
    QTest::mouseClick(banner, Qt::LeftButton);
    EXPECT_EQ(shell.opened, QStringList({"/help/a.html"}));

    // Only a left click on the text pulls the window back to x 0.
    QTest::mouseClick(text->viewport(), Qt::LeftButton);  // back inside the screen
    EXPECT_EQ(window.pos().x(), 0);
}

TEST_F(PresentationWidgets, AVeryLongLineIsShownCut)
{
    QtDisplayWindow window(screen,
                           {settings, script, windows, displayCommands, engine, presentation.clipboard(), host, flags},
                           {shell, screen, {}});
    window.logic().onLoad();
    const QString huge(1000000, u'x');
    // The million-character line is cut to 4096 characters while the shorter lines around it stay
    // whole; the trailing newline leaves a fourth, empty piece after split.
    host.showText("short\r\n" + huge + "\r\nafter\r\n");
    const QStringList shown = child<QPlainTextEdit>(window, "txtShowTxt")->toPlainText().split(u'\n');
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "short");
    EXPECT_EQ(shown[1].size(), 4096);
    EXPECT_EQ(shown[2], "after");
}

TEST(DesktopFontProbe, TheOriginalDefaultFacesBecomeInstalledJapaneseFaces)
{
    // The full-width face names map to the installed IPA faces, an installed face maps to itself,
    // and an unknown face comes back as some other family.
    const QtFontProbe probe;
    EXPECT_EQ(probe.selectedFamily(QStringLiteral("ＭＳ Ｐゴシック")), "IPAPGothic");
    EXPECT_EQ(probe.selectedFamily(QStringLiteral("ＭＳ ゴシック")), "IPAGothic");
    EXPECT_EQ(probe.selectedFamily(QStringLiteral("IPAGothic")), "IPAGothic");
    EXPECT_NE(probe.selectedFamily(QStringLiteral("No Such Face 123")), "No Such Face 123");
}

} // namespace
} // namespace qc
