/*
 * Tests the global shortcuts dialog over a ShortcutControl built from fake files, a fake desktop
 * shortcut service, a recording message box, the presentation's step operator and a state tracker.
 * The fixture seeds a keys file with Next and Back and marks Ctrl+Alt+B as held by another
 * program. Each test calls control.start(kPath) before building the dialog, which binds once, then
 * checks the key fields and status labels and whether OK writes the file and binds again while
 * Cancel does neither.
 */
#include "presentation/presentationstate.h"
#include "shortcuts/qtshortcutsdialog.h"
#include "shortcuts/shortcutcontrol.h"

#include "controlsfit.h"
#include "doubles/fakefiles.h"
#include "doubles/fakeglobalshortcuts.h"
#include "doubles/presentationrig.h"
#include "doubles/recordingmessagebox.h"
#include "qtprinters.h"

#include <QCoreApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qc {
namespace {

class ShortcutsDialogWidget : public ::testing::Test, protected test::PresentationRig {
protected:
    ShortcutsDialogWidget() : PresentationRig({"One"})
    {
        // The seeded file binds Next and Back; Top has no key, so its status reads none.
        keyFiles.put(kPath, {"[Keys]", "Next=Ctrl+Alt+N", "Back=Ctrl+Alt+B"});
        // Back's key is reported as taken elsewhere, giving its label the in-use wording.
        desktop.heldElsewhere << QStringLiteral("Ctrl+Alt+B");
    }

    template <typename Widget = QWidget>
    Widget* child(const QtShortcutsDialog& dialog, const QString& name) const
    {
        return dialog.findChild<Widget*>(name);
    }

    const QString kPath = QStringLiteral("/prog/QCKEYS.INI");
    test::FakeFiles keyFiles;
    test::FakeGlobalShortcuts desktop;
    PresentationStateTracker tracker{script, settings, presentation.look()};
    test::RecordingMessageBox messages;
    ShortcutControl control{{keyFiles, messages, desktop, presentation.stepOperator(), tracker, {}}};
};

TEST_F(ShortcutsDialogWidget, EachActionsKeysAndHowTheyStandAndOKBindsTheChoice)
{
    control.start(kPath);
    QtShortcutsDialog dialog(control);
    EXPECT_EQ(dialog.windowTitle(), "グローバルショートカット - Quillcast");
    EXPECT_EQ(child<QKeySequenceEdit>(dialog, "txtKeyNext")->keySequence().toString(QKeySequence::PortableText),
              "Ctrl+Alt+N");
    EXPECT_EQ(child<QLabel>(dialog, "lblKeyNext")->text(), "使えます");
    EXPECT_EQ(child<QLabel>(dialog, "lblKeyBack")->text(), "ほかのプログラムが使っています");
    EXPECT_EQ(child<QLabel>(dialog, "lblKeyTop")->text(), "なし");
    EXPECT_EQ(child<QLabel>(dialog, "lblKeysWay")->text(), shortcutWayText(ShortcutWay::X11));
    dialog.show();
    QCoreApplication::processEvents();
    test::expectFittedControls(dialog);

    child<QKeySequenceEdit>(dialog, "txtKeyBack")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+V")));
    child<QKeySequenceEdit>(dialog, "txtKeyTop")->setKeySequence(QKeySequence(Qt::Key_F14));
    child<QPushButton>(dialog, "cmdOk")->click();
    const ShortcutSettings kept = readShortcutSettings(keyFiles, kPath);
    // keys[0] is Next, keys[1] Back and keys[2] Top, as the Cancel test's read of keys[0] also
    // shows.
    EXPECT_EQ(kept.keys[1], "Ctrl+Alt+V");
    EXPECT_EQ(kept.keys[2], "F14");
    // One bind from start and one from OK; the second carries all three actions' keys.
    ASSERT_EQ(desktop.binds.size(), 2);
    EXPECT_EQ(desktop.binds.last().size(), 3);
}

TEST_F(ShortcutsDialogWidget, CancelChangesNothingAndWithoutAWayTheCommandIsShown)
{
    // With no way offered the way label spells out the command-line alternative.
    desktop.offered = ShortcutWay::None;
    control.start(kPath);
    QtShortcutsDialog dialog(control);
    EXPECT_TRUE(child<QLabel>(dialog, "lblKeysWay")->text().contains(u"quillcast --next"));
    child<QKeySequenceEdit>(dialog, "txtKeyNext")->clear();
    child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(readShortcutSettings(keyFiles, kPath).keys[0], "Ctrl+Alt+N");
    // Cancel leaves the file at Ctrl+Alt+N and adds no bind beyond the one from start.
    EXPECT_EQ(desktop.binds.size(), 1);
}

} // namespace
} // namespace qc
