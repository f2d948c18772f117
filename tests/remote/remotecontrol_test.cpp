/*
 * Tests RemoteControl, which reads and writes the remote settings file through fake files, starts
 * and stops the listener, fills in the shared RemoteAccess, and reports failures in the message
 * box. start takes the file's path and an optional command-line request (RemoteAsk), and apply
 * takes settings chosen in the dialog. The listener double logs each start and stop, and can be
 * told that some ports are taken. The last fixture argument maps a listening address to the host
 * names it answers to: listening everywhere maps to one LAN address, and any other address maps to
 * itself, so the tests can check access.hosts.
 */
#include "remote/remotecontrol.h"

#include "doubles/fakefiles.h"
#include "doubles/recordingremotelistener.h"
#include "doubles/recordingmessagebox.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

const QString kPath = QStringLiteral("/prog/QCREMOTE.INI");


class RemoteControlTest : public ::testing::Test {
protected:
    test::FakeFiles files;
    test::RecordingMessageBox messages;
    test::RecordingRemoteListener listener;
    RemoteAccess access;
    // control is declared after the doubles and the access it is given, so they already exist when
    // it is constructed.
    RemoteControl control{{files, messages, listener, access, [](const QString& address) {
                               return QList<QString>{address == u"0.0.0.0" ? QStringLiteral("192.168.1.20") : address};
                           }}};
};

TEST_F(RemoteControlTest, StaysOffUnlessTheFileOrTheCommandLineAsks)
{
    // With no settings file on and no command line asking, start touches neither the listener nor
    // the access.
    control.start(kPath, std::nullopt);
    EXPECT_FALSE(control.listening());
    EXPECT_TRUE(listener.log.isEmpty());

    // A RemoteAsk with no address and port 9000 listens on this machine alone. The run gets a new
    // 32-character token, which is saved to the file readable by its owner only, and any partial
    // earlier save is removed.
    control.start(kPath, RemoteAsk{std::nullopt, 9000});
    EXPECT_TRUE(control.listening());
    EXPECT_EQ(listener.log, QStringList({"start 127.0.0.1:9000"}));
    EXPECT_TRUE(access.loopbackOnly);
    EXPECT_EQ(access.port, 9000);
    EXPECT_EQ(access.token.size(), 32);
    EXPECT_EQ(readRemoteSettings(files, kPath).token, access.token) << "the token is kept for the next run";
    EXPECT_EQ(files.readersOf(kPath), TextFiles::Readers::OwnerOnly) << "the token is the user's alone";
    EXPECT_TRUE(files.unfinishedSavesRemoved(kPath)) << "nor left behind by an earlier save cut short";
}

// OK in the dialog during a "--remote=9000" run, with nothing changed, keeps that place for
// this run alone; a change is the operator's and is kept.
TEST_F(RemoteControlTest, AChoiceThatChangesNothingKeepsTheCommandLinesPlaceForThisRunAlone)
{
    // The file holds only a token, so the port 9000 comes from the command line alone.
    RemoteSettings kept;
    kept.token = QStringLiteral("0123456789abcdef0123456789abcdef");
    writeRemoteSettings(files, kPath, kept);
    control.start(kPath, RemoteAsk{std::nullopt, 9000});
    listener.log.clear();

    // Applying the settings as they are leaves the file unwritten and the server running; changing
    // the port writes the file, then stops and starts the listener on 9001.
    control.apply(control.settings());
    EXPECT_EQ(readRemoteSettings(files, kPath), kept) << "the file is as it was";
    EXPECT_TRUE(listener.log.isEmpty()) << "the server is not restarted";

    RemoteSettings changed = control.settings();
    changed.listen.port = 9001;
    control.apply(changed);
    EXPECT_EQ(readRemoteSettings(files, kPath), changed);
    EXPECT_EQ(listener.log, QStringList({"stop", "start 127.0.0.1:9001"}));
}

TEST_F(RemoteControlTest, APortInUseIsToldAndNothingListens)
{
    // The listener double reports 9000 as taken, so start fails; the one message names the port.
    listener.taken << 9000;
    control.start(kPath, RemoteAsk{std::nullopt, 9000});
    EXPECT_FALSE(control.listening());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(u"9000"));
}

TEST_F(RemoteControlTest, TheOperatorsChoiceIsKeptAndInForceAtOnce)
{
    // Listening everywhere turns loopbackOnly off, and the hosts come from the fixture's mapping.
    // The file keeps the on flag, the port and the same token that is in force.
    control.start(kPath, std::nullopt);
    RemoteSettings chosen;
    chosen.on = true;
    chosen.listen = {QStringLiteral("0.0.0.0"), 9100};
    control.apply(chosen);
    EXPECT_TRUE(control.listening());
    EXPECT_FALSE(access.loopbackOnly);
    EXPECT_EQ(access.hosts, QList<QString>{"192.168.1.20"});
    const RemoteSettings kept = readRemoteSettings(files, kPath);
    EXPECT_TRUE(kept.on);
    EXPECT_EQ(kept.listen.port, 9100);
    EXPECT_EQ(kept.token, access.token);
    const QString token = access.token;

    // Listening beyond this machine, every page's address carries the token.
    EXPECT_EQ(control.pageUrl(QStringLiteral("/"), QStringLiteral("192.168.1.20")),
              "http://192.168.1.20:9100/?token=" + token);
    EXPECT_EQ(control.pageUrl(QStringLiteral("/overlay"), QStringLiteral("127.0.0.1")),
              "http://127.0.0.1:9100/overlay?token=" + token);
    // remotePageUrl builds the address from settings alone; bound to this machine's address, the
    // URL has no token.
    RemoteSettings local = chosen;
    local.listen.address = QStringLiteral("127.0.0.1");
    EXPECT_EQ(remotePageUrl(local, 9100, QStringLiteral("/overlay"), QStringLiteral("127.0.0.1")),
              "http://127.0.0.1:9100/overlay") << "this machine alone needs no token";

    // Turning off stops the listener once and saves on = false, but the token stays in the file.
    chosen.on = false;
    listener.log.clear();
    control.apply(chosen);
    EXPECT_FALSE(control.listening());
    EXPECT_EQ(listener.log, QStringList({"stop"}));
    EXPECT_FALSE(readRemoteSettings(files, kPath).on);
    EXPECT_EQ(readRemoteSettings(files, kPath).token, token) << "the token stays until a new one is asked for";
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A choice the file cannot keep is told, never taken as kept; it holds for this run.
TEST_F(RemoteControlTest, AFileThatCannotBeWrittenIsTold)
{
    // With writes failing, apply shows one message made of the fixed write-error text, a newline
    // and the path, under kRemoteMessageTitle. The chosen settings are still put in force.
    control.start(kPath, std::nullopt);
    files.failWrites(true);
    RemoteSettings chosen;
    chosen.on = true;
    chosen.listen = {QStringLiteral("127.0.0.1"), 9200};
    control.apply(chosen);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "設定ファイル書き込みエラーです。\n" + kPath);
    EXPECT_EQ(messages.shown[0].title, kRemoteMessageTitle);
    EXPECT_TRUE(control.listening()) << "in force for this run";
}

} // namespace
} // namespace qc
