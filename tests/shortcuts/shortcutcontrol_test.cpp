/*
 * Tests ShortcutControl, which reads key choices from an INI-style keys file, asks a fake desktop
 * to bind them as global shortcuts, and turns presses into presentation steps through the step
 * operator and a PresentationStateTracker. The PresentationRig supplies the script, engine, timers
 * and clipboard. The tracker is subscribed in the constructor and unsubscribed in the destructor
 * so that it follows the run for the whole test. Keys held by other programs are reported through
 * the line callback collected in reported, and write failures through the recording message box.
 */
#include "shortcuts/shortcutcontrol.h"

#include "doubles/fakefiles.h"
#include "doubles/fakeglobalshortcuts.h"
#include "doubles/presentationrig.h"
#include "doubles/recordingmessagebox.h"
#include "doubles/recordingstepports.h"
#include "presentation/presentationstate.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

const QString kPath = QStringLiteral("/prog/QCKEYS.INI");
// A title comment line, then three steps separated by blank lines.
const QStringList kScript{"'qc-title Keys Show", "One", "", "Two", "", "Three"};

class ShortcutControlTest : public ::testing::Test, protected test::PresentationRig {
protected:
    ShortcutControlTest() : PresentationRig(kScript) { presentation.subscribe(tracker); }
    ~ShortcutControlTest() override { presentation.unsubscribe(tracker); }

    // A press, then the button wait that follows a step.
    bool press(const QString& keys)
    {
        // Returns whether the desktop had the keys bound; it says nothing about whether a step
        // happened.
        const bool bound = desktop.press(keys);
        timers.tickAll();
        timers.tickAll();
        return bound;
    }

    QStringList stepLog;
    test::RecordingController controller{stepLog, true};
    PresentationStateTracker tracker{script, settings, presentation.look()};
    test::FakeFiles keyFiles;
    test::FakeGlobalShortcuts desktop;
    QStringList reported;
    test::RecordingMessageBox messages;
    ShortcutControl control{{keyFiles, messages, desktop, presentation.stepOperator(), tracker,
                             [this](const QString& line) { reported << line; }}};
};

TEST_F(ShortcutControlTest, TheFilesKeysAreBoundWithWhatTheyDoAndNoneByDefault)
{
    control.start(kPath);
    EXPECT_TRUE(desktop.binds.isEmpty()) << "no keys by default";
    EXPECT_EQ(control.statusText(0), "なし");

    // Only Next and BackOff are bound: BackOff's " F13 " is trimmed, an empty Top binds nothing,
    // Sideways is not a key the control knows, and a 200-character Bottom is not bound.
    keyFiles.put(kPath, {"[Keys]", "Next=Ctrl+Alt+N", "BackOff= F13 ", "Top=", "Sideways=Ctrl+S",
                         "Bottom=" + QString(200, u'x')});
    control.start(kPath);
    ASSERT_EQ(desktop.binds.size(), 1);
    const QList<ShortcutRequest> bound = desktop.binds[0];
    ASSERT_EQ(bound.size(), 2);
    // Ids are lower-case and each request carries its label and the key text.
    EXPECT_EQ(bound[0], (ShortcutRequest{"next", "次へ（Next）", "Ctrl+Alt+N"}));
    EXPECT_EQ(bound[1], (ShortcutRequest{"backoff", "クリップボードなしで戻る", "F13"}));
    // Slot 0 now reads as usable, and slot 2 reads the same as before any file was read.
    EXPECT_EQ(control.statusText(0), "使えます");
    EXPECT_EQ(control.statusText(2), "なし");
    EXPECT_TRUE(reported.isEmpty());
}

// A press steps the show as the controller's button would, while a presentation runs; before
// it and after it, nothing happens.
TEST_F(ShortcutControlTest, APressStepsTheShowOnlyWhileItRuns)
{
    keyFiles.put(kPath, {"[Keys]", "Next=Ctrl+Alt+N", "Back=Ctrl+Alt+B", "NextOff=F14"});
    control.start(kPath);
    // Before a run, the key is bound and the press is taken, but nothing steps and nothing is
    // copied.
    EXPECT_TRUE(press(QStringLiteral("Ctrl+Alt+N")));
    EXPECT_FALSE(tracker.state().running);
    EXPECT_TRUE(clipboard.puts.isEmpty());

    engine.startRun(controller);
    // Next steps to "One" and puts it on the clipboard with CRLF; F14 (NextOff) steps to "Two"
    // without copying; Back returns to "One".
    press(QStringLiteral("Ctrl+Alt+N"));
    EXPECT_EQ(tracker.state().display, "One\n");
    EXPECT_EQ(clipboard.puts, QStringList({"One\r\n"}));
    press(QStringLiteral("F14"));
    EXPECT_EQ(tracker.state().display, "Two\n");
    EXPECT_EQ(clipboard.puts.size(), 1) << "without the clipboard";
    press(QStringLiteral("Ctrl+Alt+B"));
    EXPECT_EQ(tracker.state().display, "One\n");
    EXPECT_EQ(controller.pointer, tracker.state().pointer) << "the controller shows the step";

    engine.endRun();
    // After the run ends, the same press changes nothing.
    press(QStringLiteral("Ctrl+Alt+N"));
    EXPECT_FALSE(tracker.state().running);
}

// Keys another program holds: told once on the terminal, shown in the dialog's status; the
// other keys work.
TEST_F(ShortcutControlTest, KeysAnotherProgramHoldsAreToldOnce)
{
    // The fake desktop refuses Ctrl+Alt+B, so Back gets a report line and slot 1 shows a status
    // different from usable slot 0.
    desktop.heldElsewhere << QStringLiteral("Ctrl+Alt+B");
    keyFiles.put(kPath, {"[Keys]", "Next=Ctrl+Alt+N", "Back=Ctrl+Alt+B"});
    control.start(kPath);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], "quillcast: Ctrl+Alt+B is held by another program; Back has no global shortcut");
    EXPECT_EQ(control.statusText(1), "ほかのプログラムが使っています");
    EXPECT_EQ(control.statusText(0), "使えます");
    ShortcutSettings same = control.settings();
    same.keys[2] = QStringLiteral("F15");
    // Applying with Back still held reports it once more; feeding the same requests back through
    // desktop.bind adds no line, so an outcome the desktop repeats is not told again.
    control.apply(same);
    EXPECT_EQ(reported.size(), 2) << "told again for the operator's new choice";
    const QList<ShortcutRequest> bound = desktop.binds.last();
    desktop.bind(bound);  // the desktop tells its outcomes again
    EXPECT_EQ(reported.size(), 2);
}

// The operator's choice is written to the file and bound at once; no keys left: none bound.
TEST_F(ShortcutControlTest, TheOperatorsChoiceIsKeptAndBoundAtOnce)
{
    control.start(kPath);
    ShortcutSettings chosen;
    chosen.keys[0] = QStringLiteral("Ctrl+Shift+Right");
    chosen.keys[3] = QStringLiteral("Media Next");
    // Writing and binding happen in one call: the file reads back equal to the choice, and the two
    // keys are bound in slot order, slot 3 with id "bottom".
    control.apply(chosen);
    EXPECT_EQ(readShortcutSettings(keyFiles, kPath), chosen);
    ASSERT_EQ(desktop.binds.size(), 1);
    EXPECT_EQ(desktop.binds[0].size(), 2);
    EXPECT_EQ(desktop.binds[0][1].id, "bottom");

    const int releases = desktop.releases;
    // With every key empty, the old keys are released once and the file is written with empty
    // values, starting with "[Keys]" and "Next=".
    control.apply(ShortcutSettings{});
    EXPECT_EQ(desktop.releases, releases + 1);
    EXPECT_EQ(readShortcutSettings(keyFiles, kPath), ShortcutSettings{});
    EXPECT_EQ(keyFiles.contents(kPath).mid(0, 2), QStringList({"[Keys]", "Next="}));

    // A file that cannot be written: told, and the keys still hold for this run.
    EXPECT_TRUE(messages.shown.isEmpty());
    keyFiles.failWrites(true);
    // The bind still happens (two binds in all) while the failed write shows one message naming
    // the file.
    control.apply(chosen);
    EXPECT_EQ(desktop.binds.size(), 2);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "設定ファイル書き込みエラーです。\n" + kPath);
}

TEST(ShortcutWayText, WithoutAWayTheCommandToBindIsShown)
{
    // Only the text for no shortcut way includes the command to bind by hand, and the X11 and
    // Portal texts differ.
    EXPECT_TRUE(shortcutWayText(ShortcutWay::None).contains(u"quillcast --next"));
    EXPECT_FALSE(shortcutWayText(ShortcutWay::X11).contains(u"quillcast --next"));
    EXPECT_NE(shortcutWayText(ShortcutWay::X11), shortcutWayText(ShortcutWay::Portal));
}

} // namespace
} // namespace qc
