/*
 * Tests the settings dialog frmMi03 over the shell rig: its size, colours and icon, each control's
 * class, place and caption against a design given in twips, the hidden value labels, the tab
 * order, and the optional remote, OBS and shortcuts buttons. A recording tray writes into the
 * loader's log, so tray calls and window events appear in one list in the order they happened.
 * Tests that read values call logic().onLoad() first, and those that move focus with keys call
 * showActive() so the dialog is the active window. Entry checks are driven by real key and mouse
 * events through QTest.
 */
#include "controlsfit.h"
#include "settingsdialog/qtsettingsdialog.h"
#include "windows/windownames.h"

#include "doubles/recordingtasktray.h"
#include "doubles/shellrig.h"
#include "qtprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace qc {
namespace {

using K = SettingKey;

// Twips as pixels on the test screen (15 twips a pixel).
QRect pixels(int left, int top, int width, int height)
{
    // Rounds to the nearest pixel, halves away from zero; e.g. 4815 twips is 321 pixels and 240
    // twips 16.
    const auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
    return {px(left), px(top), px(width), px(height)};
}

class SettingsDialogWidget : public ::testing::Test, protected test::ShellRig {
protected:
    // Defaults to QWidget so geometry-only checks need no cast; a wrong type or name yields
    // nullptr.
    template <typename Widget = QWidget>
    Widget* child(const char* name) const
    {
        return window.findChild<Widget*>(QString::fromLatin1(name));
    }

    // Shown and in front, so that the focus moves as the operator moves it.
    void showActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Shares loader.log with the window loader, so the close test can read tray.stop and
    // frmMi03.close in sequence.
    test::RecordingTaskTray tray{loader.log};
    // Declared after tray because members are built in declaration order and the dialog is given
    // tray at construction.
    QtSettingsDialog window{screen, {settings, windows, flags, tray}, {dialogs, files, screen}};
};

TEST_F(SettingsDialogWidget, TheWindowAsDesigned)
{
    EXPECT_EQ(window.objectName(), "frmMi03");
    EXPECT_EQ(window.windowTitle(), "環境設定 - Quillcast");
    EXPECT_EQ(window.size(), QSize(609, 353));
    // The window background is the light blue-violet design colour, distinct from the lighter tint
    // of the value labels checked later.
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_FALSE(window.windowIcon().isNull());
    auto* line = child<QFrame>("Line1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::VLine);
    // Line1 is the vertical rule dividing the font and colour half from the switches half, 280
    // pixels from the left.
    EXPECT_EQ(line->geometry(), pixels(4200, 240, 15, 4815));
}

TEST_F(SettingsDialogWidget, EveryControlWholeAndEveryCaptionFitting)
{
    test::expectFittedControls(window);
}

TEST_F(SettingsDialogWidget, ControlsWhereTheyAreDesigned)
{
    const struct {
        const char* name;
        const char* className;
        const char* caption;
        QRect place;
    } controls[] = {
        {"lblFontName", "QLabel", "", pixels(1800, 360, 2055, 375)},
        {"lblFontSize", "QLabel", "0", pixels(1800, 840, 735, 375)},
        {"cmdFont", "QPushButton", "フォント", pixels(2760, 840, 1095, 495)},
        {"lblFontBoldShow", "QLabel", "", pixels(3480, 1560, 255, 255)},
        {"lblFontItalicShow", "QLabel", "", pixels(3480, 1920, 255, 255)},
        {"shpForeColor", "QFrame", "", pixels(360, 1440, 855, 375)},
        {"cmdForeColor", "QPushButton", "文字の色", pixels(1320, 1440, 1095, 495)},
        {"txtForeColor", "QLineEdit", "000000", pixels(360, 1920, 855, 270)},
        {"shpBackColor", "QFrame", "", pixels(360, 2400, 855, 375)},
        {"cmdBackColor", "QPushButton", "背景の色", pixels(1320, 2400, 1095, 495)},
        {"txtBackColor", "QLineEdit", "FFFFFF", pixels(360, 2880, 855, 270)},
        {"cmbBreak", "QComboBox", "", pixels(2640, 3360, 1215, 360)},
        {"txtVoiceSoft", "QLineEdit", "", pixels(360, 3960, 2175, 405)},
        {"cmdVoiceSoft", "QPushButton", "音声ソフト", pixels(2760, 3960, 1095, 495)},
        {"Label1", "QLabel", "（ショートカット作成）", pixels(480, 4440, 1815, 255)},
        {"chkQcTxt", "QCheckBox", "", pixels(8400, 360, 375, 375)},
        {"chkClip", "QCheckBox", "", pixels(8400, 840, 375, 375)},
        {"chkClipClear", "QCheckBox", "", pixels(8400, 1320, 375, 375)},
        {"chkSimpleUse", "QCheckBox", "", pixels(8400, 1800, 375, 375)},
        {"chkTaskUse", "QCheckBox", "", pixels(8400, 2280, 375, 375)},
        {"chkCmShow", "QCheckBox", "", pixels(8400, 2760, 375, 375)},
        {"chkVoiceSoftAuto", "QCheckBox", "", pixels(8400, 3240, 375, 375)},
        {"txtClipSpace", "QLineEdit", "", pixels(7440, 3840, 1335, 420)},
        {"comDefault", "QPushButton", "初期値", pixels(4560, 4560, 1095, 495)},
        {"cmdSet", "QPushButton", "設定", pixels(6360, 4560, 1095, 495)},
        {"cmdCancel", "QPushButton", "キャンセル", pixels(7680, 4560, 1095, 495)},
    };
    for (const auto& c : controls) {
        QWidget* widget = child(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_STREQ(widget->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        // QCheckBox is a QAbstractButton, so the check boxes are read here and their empty
        // captions mean their words live in separate lblMsg labels; QFrame matches no branch and
        // keeps the empty caption.
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(widget))
            caption = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            caption = button->text();
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            caption = box->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            caption = combo->currentText();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
    // The four value labels share one tint so they read as values next to their lblMsg captions.
    for (const char* value : {"lblFontName", "lblFontSize", "lblFontBoldShow", "lblFontItalicShow"})
        EXPECT_EQ(child(value)->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xFF)) << value;
    // lblFontBold and lblFontItalic hold the 0 or 1 value and stay hidden; the visible form is
    // lblFontBoldShow and lblFontItalicShow.
    for (const char* hidden : {"lblFontBold", "lblFontItalic"}) {
        ASSERT_NE(child<QLabel>(hidden), nullptr) << hidden;
        EXPECT_TRUE(child(hidden)->isHidden()) << hidden;
        EXPECT_EQ(child<QLabel>(hidden)->text(), "0") << hidden;
    }
    EXPECT_EQ(child("shpForeColor")->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(child("shpBackColor")->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(SettingsDialogWidget, LabelsNameWhatTheyStandBeside)
{
    const struct {
        const char* name;
        const char* caption;
        // Each label must sit within the 375-twip band of the check box beside it; e.g. lblMsg5 at
        // 360 twips must have y in [24, 49) pixels by integer division.
        int top;   // twips; the switches' labels start at 4440
    } labels[] = {
        {"lblMsg5", "起動時にQCST.TXTを読み込む：", 360},
        {"lblMsg6", "クリップボード読み上げ対応：", 840},
        {"lblMsg7", "前もってクリップボードを空にする：", 1320},
        {"lblMsg8", "簡易操作：", 1800},
        {"lblMsg9", "タスクトレイを利用する：", 2280},
        {"lblMsg10", "ＣＭを表示する：", 2760},
        {"lblMsg11", "音声ソフト自動起動：", 3240},
    };
    for (const auto& l : labels) {
        auto* label = child<QLabel>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(l.caption)) << l.name;
        // 296 pixels is the 4440-twip left edge divided by 15.
        EXPECT_EQ(label->x(), 296) << l.name;
        EXPECT_GE(label->y(), l.top / 15) << l.name;
        EXPECT_LT(label->y(), (l.top + 375) / 15) << l.name;
    }
    const struct {
        const char* name;
        const char* caption;
    } others[] = {
        {"lblMsg0", "フォント名："}, {"lblMsg1", "文字サイズ："},       {"lblMsg2", "太字："},
        {"lblMsg3", "斜体："},       {"lblMsg4", "多行を区切る行数："}, {"lblMsg12", "読み上げ間空け文字列："},
    };
    for (const auto& l : others) {
        ASSERT_NE(child<QLabel>(l.name), nullptr) << l.name;
        EXPECT_EQ(child<QLabel>(l.name)->text(), QString::fromUtf8(l.caption)) << l.name;
    }
    QStringList limits;
    // cmbBreak lists 0 to 20, 21 items, which the Enter test below relies on as its unchanged
    // count.
    for (int i = 0; i < child<QComboBox>("cmbBreak")->count(); ++i)
        limits << child<QComboBox>("cmbBreak")->itemText(i);
    EXPECT_EQ(limits, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                   "15", "16", "17", "18", "19", "20"}));
}

TEST_F(SettingsDialogWidget, TabOrderFollowsTheDesign)
{
    QStringList order;
    QWidget* widget = child("cmdFont");
    // Walks the focus chain from cmdFont, keeping only direct, visible children of the dialog that
    // take Tab focus, until it comes back round to cmdFont.
    do {
        order << widget->objectName();
        do {
            widget = widget->nextInFocusChain();
        } while (widget->parentWidget() != &window || !(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden());
    } while (widget != child("cmdFont") && order.size() < 40);
    EXPECT_EQ(order, QStringList({"cmdFont",      "cmdForeColor", "txtForeColor", "cmdBackColor",    "txtBackColor",
                                  "cmbBreak",     "txtVoiceSoft", "cmdVoiceSoft", "chkQcTxt",        "chkClip",
                                  "chkClipClear", "chkSimpleUse", "chkTaskUse",   "chkCmShow",       "chkVoiceSoftAuto",
                                  "txtClipSpace", "comDefault",   "cmdSet",       "cmdCancel"}));
}

// Given ways to open the remote control's, OBS's and the shortcuts' dialogs, one more button
// each, last in the tab order, whole and fitting like the rest.
TEST_F(SettingsDialogWidget, TheRemoteControlOBSAndShortcutsButtonsOpenTheirDialogs)
{
    // Built without the callbacks the default dialog has none of the three buttons.
    EXPECT_EQ(child("cmdRemote"), nullptr) << "nothing new without them";
    EXPECT_EQ(child("cmdObs"), nullptr);
    EXPECT_EQ(child("cmdKeys"), nullptr);
    int remote = 0;
    int obs = 0;
    int keys = 0;
    QtSettingsDialog withBoth{screen,
                              {settings, windows, flags, tray},
                              {dialogs, files, screen},
                              {[&] { ++remote; }, [&] { ++obs; }, [&] { ++keys; }}};
    auto* remoteButton = withBoth.findChild<QPushButton*>(QStringLiteral("cmdRemote"));
    auto* obsButton = withBoth.findChild<QPushButton*>(QStringLiteral("cmdObs"));
    auto* keysButton = withBoth.findChild<QPushButton*>(QStringLiteral("cmdKeys"));
    ASSERT_NE(remoteButton, nullptr);
    ASSERT_NE(obsButton, nullptr);
    ASSERT_NE(keysButton, nullptr);
    EXPECT_EQ(remoteButton->text(), "リモート操作");
    EXPECT_EQ(remoteButton->geometry(), pixels(2760, 4560, 1095, 495));
    EXPECT_EQ(obsButton->text(), "OBS 連携");
    // The new buttons follow cmdCancel in the focus chain, so they come last in the tab order.
    EXPECT_EQ(withBoth.findChild<QWidget*>(QStringLiteral("cmdCancel"))->nextInFocusChain(), remoteButton);
    EXPECT_EQ(remoteButton->nextInFocusChain(), obsButton);
    EXPECT_EQ(obsButton->nextInFocusChain(), keysButton);
    EXPECT_FALSE(keysButton->geometry().intersects(obsButton->geometry()));
    // The fitting check covers the added buttons too, so they neither overflow their captions nor
    // overlap.
    test::expectFittedControls(withBoth);
    remoteButton->click();
    obsButton->click();
    keysButton->click();
    EXPECT_EQ(remote, 1);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(SettingsDialogWidget, LoadFillsTheControls)
{
    // Values are written before onLoad, which copies them into the controls.
    settings.setInteger(K::ShowTxtFItalic, 1);
    settings.setInteger(K::ShowTxtBreak, 4);
    settings.setText(K::ShowTxtFColor, "0000FF");
    settings.setInteger(K::ShowTxtSimpleUse, 1);
    window.logic().onLoad();
    EXPECT_EQ(child<QLabel>("lblFontItalic")->text(), "1");
    // Italic 1 shows the mark string while bold, left at its default, shows nothing.
    EXPECT_EQ(child<QLabel>("lblFontItalicShow")->text(), " ﾚ");
    EXPECT_EQ(child<QLabel>("lblFontBoldShow")->text(), "");
    EXPECT_EQ(child<QComboBox>("cmbBreak")->currentText(), "4");
    EXPECT_EQ(child<QLineEdit>("txtForeColor")->text(), "0000FF");
    // The text "0000FF" turns the swatch pure blue.
    EXPECT_EQ(child("shpForeColor")->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_TRUE(child<QCheckBox>("chkSimpleUse")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkTaskUse")->isChecked());
}

TEST_F(SettingsDialogWidget, EnterLeavesATextBoxAndItsCheckRuns)
{
    window.logic().onLoad();
    showActive();
    auto* box = child<QLineEdit>("txtForeColor");
    box->setFocus();
    ASSERT_EQ(window.focusWidget(), box);
    box->clear();
    // "ff" typed and Enter pressed: focus leaves the box and the check turns the entry into
    // "0000FF", so the swatch follows as blue.
    QTest::keyClicks(box, "ff");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_NE(window.focusWidget(), box);
    EXPECT_EQ(box->text(), "0000FF");
    EXPECT_EQ(child("shpForeColor")->palette().color(QPalette::Window), QColor(Qt::blue));
}

TEST_F(SettingsDialogWidget, EnterLeavesTheLineLimitWithoutAddingToItsList)
{
    settings.setInteger(K::ShowTxtBreak, 12);
    window.logic().onLoad();
    showActive();
    auto* combo = child<QComboBox>("cmbBreak");
    combo->setFocus();
    combo->clearEditText();
    // 25 is outside the list's 0 to 20, so the box falls back to the stored 12 and no item is
    // added, leaving 21.
    QTest::keyClicks(combo, "25");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), "12");
    EXPECT_EQ(combo->count(), 21);
    EXPECT_NE(window.focusWidget(), combo);
}

TEST_F(SettingsDialogWidget, AValueTypedBeforeOkIsCheckedBeforeItIsStored)
{
    // Opened through the window manager first so that closing it is recorded as frmMi03.close in
    // the log.
    windows.openSettingsDialog();
    window.logic().onLoad();
    showActive();
    auto* box = child<QLineEdit>("txtBackColor");
    box->setFocus();
    box->clear();
    // "zz" is no colour; clicking cmdSet checks the entry first, so the stored back colour stays
    // FFFFFF.
    QTest::keyClicks(box, "zz");
    QTest::mouseClick(child("cmdSet"), Qt::LeftButton);
    EXPECT_EQ(settings.text(K::ShowTxtBColor), "FFFFFF");
    // Everything logged from tray.stop on must be exactly the tray stopping and then the dialog
    // closing.
    EXPECT_EQ(loader.log.mid(loader.log.indexOf("tray.stop")),
              QStringList({"tray.stop", "frmMi03.close"}));
}

TEST_F(SettingsDialogWidget, EscInABoxEndsTheProgram)
{
    window.logic().onLoad();
    showActive();
    auto* box = child<QLineEdit>("txtClipSpace");
    box->setFocus();
    // Escape pressed in a text box sets the quitting flag rather than only leaving the box.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(flags.quitting);
}

} // namespace
} // namespace qc
