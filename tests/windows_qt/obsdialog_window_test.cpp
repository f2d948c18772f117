/*
 * Builds the link settings dialog over a real control, link, script and state tracker, with fake
 * files, a fake server and a recording message box. It checks the dialog's defaults, the Cancel
 * and OK paths, and a settings file that cannot be written. Each test starts the control on the
 * settings path before making the dialog.
 */
#include "obs/obscontrol.h"
#include "obs/obslink.h"
#include "obs/qtobsdialog.h"
#include "platform/steppedtimers.h"
#include "presentation/presentationstate.h"

#include "controlsfit.h"
#include "doubles/defaultsettings.h"
#include "doubles/fakefiles.h"
#include "doubles/fakeobsserver.h"
#include "qtprinters.h"
#include "script/script.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qc {
namespace {

const QString kPath = QStringLiteral("/prog/QCOBS.INI");

class ObsDialogWidget : public ::testing::Test {
protected:
    template <typename Widget = QWidget>
    Widget* child(const QtObsDialog& dialog, const char* name) const
    {
        return dialog.findChild<Widget*>(QString::fromLatin1(name));
    }

    test::FakeFiles files;
    test::FakeObsServer obs;
    SteppedTimers timers;
    // The link is given the fake server and the stepped timers. The control, further down, gets a
    // lambda that reports no sub-display outputs.
    ObsLink link{{obs, timers, {}}};
    test::RecordingMessageBox messages;
    Script script{files, files, messages};
    Settings settings = test::defaultSettings();
    DisplayLook look;
    PresentationStateTracker state{script, settings, look};
    ObsControl control{{files, messages, link, state, [] { return SubDisplayOutputs{}; }, {}}};
};

TEST_F(ObsDialogWidget, ThePasswordIsHiddenUnlessAskedAndCancelChangesNothing)
{
    control.start(kPath, std::nullopt);
    QtObsDialog dialog(control, link);
    EXPECT_EQ(dialog.windowTitle(), "OBS 連携 - Quillcast");
    EXPECT_FALSE(child<QCheckBox>(dialog, "chkObsUse")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(dialog, "txtObsAddress")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtObsAddress")->text(), "127.0.0.1:4455");
    EXPECT_EQ(child<QLabel>(dialog, "lblObsStatus")->text(), "オフ");
    // The password is masked by default and shown only while the show-password box is checked.
    EXPECT_EQ(child<QLineEdit>(dialog, "txtObsPassword")->echoMode(), QLineEdit::Password);
    child<QCheckBox>(dialog, "chkObsShowPassword")->setChecked(true);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtObsPassword")->echoMode(), QLineEdit::Normal);
    // The dialog is shown and events processed first, so layout has run before the fit is checked.
    dialog.show();
    QCoreApplication::processEvents();
    test::expectFittedControls(dialog);

    // Turning use on and then cancelling must write no file and open no connection.
    child<QCheckBox>(dialog, "chkObsUse")->setChecked(true);
    child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(files.fileExists(kPath));
    EXPECT_TRUE(obs.opened.isEmpty());
}

// OK keeps the choice, puts it in force, and the status line follows the link live; an address
// that is none is told and not taken.
TEST_F(ObsDialogWidget, OKConnectsAndTheStatusLineFollows)
{
    control.start(kPath, std::nullopt);
    obs.password = QStringLiteral("pw");
    QtObsDialog dialog(control, link);
    child<QCheckBox>(dialog, "chkObsUse")->setChecked(true);
    child<QLineEdit>(dialog, "txtObsAddress")->setText(QStringLiteral("no address"));
    // The status line still names the address in force, not the text just typed.
    EXPECT_TRUE(child<QLabel>(dialog, "lblObsStatus")->text().contains(u"127.0.0.1:4455"));
    child<QPushButton>(dialog, "cmdOk")->click();
    EXPECT_FALSE(files.fileExists(kPath)) << "taken with an address that is none";

    child<QLineEdit>(dialog, "txtObsAddress")->setText(QStringLiteral("127.0.0.1:4460"));
    child<QLineEdit>(dialog, "txtObsPassword")->setText(QStringLiteral("wrong"));
    // Blanks around a source name are trimmed when the name is kept.
    child<QLineEdit>(dialog, "txtObsSubText2")->setText(QStringLiteral(" Guest name "));
    child<QLineEdit>(dialog, "txtObsSubPicture4")->setText(QStringLiteral("Logo"));
    child<QPushButton>(dialog, "cmdOk")->click();
    const ObsSettings kept = readObsSettings(files, kPath);
    EXPECT_EQ(kept.address.port, 4460);
    EXPECT_EQ(kept.subTextSources[2], "Guest name");
    EXPECT_EQ(kept.subPictureSources[4], "Logo");
    // Text and picture sources are kept apart: index 4 has a picture but no text.
    EXPECT_EQ(kept.subTextSources[4], "");
    // The kept port reaches the address the server is opened on.
    EXPECT_EQ(obs.opened.value(0), "ws://127.0.0.1:4460");
    // The fake server answers only on deliver. Its password is pw and the dialog sent wrong, so
    // the status turns to the wrong-password line, and no message box is shown.
    obs.deliver();
    EXPECT_EQ(child<QLabel>(dialog, "lblObsStatus")->text(), "OBS のパスワードが違います");
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A choice the file cannot keep is told, never taken as kept; it holds for this run.
TEST_F(ObsDialogWidget, AFileThatCannotBeWrittenIsTold)
{
    control.start(kPath, std::nullopt);
    // Every write to the fake files fails from here on.
    files.failWrites(true);
    QtObsDialog dialog(control, link);
    child<QCheckBox>(dialog, "chkObsUse")->setChecked(true);
    child<QPushButton>(dialog, "cmdOk")->click();
    ASSERT_EQ(messages.shown.size(), 1);
    // The message names the path that could not be written.
    EXPECT_EQ(messages.shown[0].text, "設定ファイル書き込みエラーです。\n" + kPath);
    EXPECT_EQ(messages.shown[0].title, "Quillcast OBS 連携");
    EXPECT_TRUE(control.settings().use) << "in force for this run";
    EXPECT_EQ(obs.opened.size(), 1);
}

} // namespace
} // namespace qc
