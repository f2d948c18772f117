/*
 * Runs portal shortcut binding against a fake desktop portal on a private dbus-daemon. The program
 * talks on one bus connection while the fake portal serves on another, and presses travel from the
 * portal as D-Bus signals into the presentation's step operator. PrivateBus starts and stops the
 * daemon, and FakePortal answers and records the Register, CreateSession and BindShortcuts calls.
 * The fixture wires a presentation rig, a state tracker and a keys file, and tests spin the event
 * loop until the expected outcome or state appears.
 */
#include "platform/desktop/portalglobalshortcuts.h"
#include "platform/desktop/portalshortcut.h"
#include "presentation/presentationstate.h"
#include "shortcuts/shortcutcontrol.h"

#include "doubles/fakefiles.h"
#include "doubles/presentationrig.h"
#include "doubles/recordingmessagebox.h"
#include "doubles/recordingstepports.h"
#include "eventloopwait.h"
#include "qtprinters.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace qc {
namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// A session bus of the test's own.
class PrivateBus {
public:
    // If the daemon does not start, or prints no address, within five seconds each, the address
    // stays empty and running() is false.
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    // Every connection made through connect() is dropped before the daemon is killed.
    ~PrivateBus()
    {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QDBusConnection connect(const QString& name)
    {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }
    bool running() const { return !address_.isEmpty(); }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// The desktop's GlobalShortcuts portal: it records what it is asked, answers each request on
// its Request object, binds what it is offered with the preferred keys (or refuses), and
// presses a shortcut on the test's word. It answers on a thread of its own, as the real one is
// another process: the program may wait for an answer.
class FakePortal : public QDBusVirtualObject {
public:
    // Both metatypes are registered so shortcut lists can be unmarshalled. The object moves to its
    // own thread before it is registered on the bus, and its replies are sent from that thread.
    FakePortal(QDBusConnection bus, bool refuse) : refuse_(refuse), bus_(std::move(bus))
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        thread_.start();
        moveToThread(&thread_);
        bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_.registerVirtualObject(kPortalPath, this);
    }
    // The object is unregistered before its thread stops.
    ~FakePortal() override
    {
        bus_.unregisterObject(kPortalPath);
        bus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        thread_.quit();
        thread_.wait();
    }

    // Each getter copies its field under the mutex, because handleMessage writes these fields on
    // the portal's thread.
    QStringList calls() const { return locked(calls_); }
    QString registeredId() const { return locked(registeredId_); }
    QList<PortalShortcut> offered() const { return locked(offered_); }
    QString session() const { return locked(session_); }

    // Activated carries the session path, the shortcut id, a zero timestamp and empty options. A
    // test can pass another session to check that such presses are ignored.
    void press(const QString& id, const QString& inSession)
    {
        bus_.send(QDBusMessage::createSignal(kPortalPath, kShortcuts, QStringLiteral("Activated"))
                  << QVariant::fromValue(QDBusObjectPath(inSession)) << id << qulonglong(0) << QVariantMap());
    }

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QMutexLocker lock(&mutex_);
        const QString method = message.member();
        calls_ << method;
        const QVariantList arguments = message.arguments();
        // Any property request is answered with the unsigned value 1.
        if (message.interface() == u"org.freedesktop.DBus.Properties") {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        if (method == u"Register") {
            registeredId_ = arguments.value(0).toString();
            connection.send(message.createReply());
            return true;
        }
        // The request path is the caller's unique name without its leading colon and with dots
        // turned to underscores, followed by the caller's handle token. For example, sender :1.42
        // with token t gives the portal path plus /request/1_42/t.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QVariantMap options = qdbus_cast<QVariantMap>(arguments.last());
        const QString request = kPortalPath + QStringLiteral("/request/%1/%2").arg(sender, options.value("handle_token").toString());
        // The request path is returned first and the Response signal follows on it, so the program
        // must already be listening on that path.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QVariantMap results;
        if (method == u"CreateSession") {
            session_ = kPortalPath + QStringLiteral("/session/%1/%2").arg(sender, options.value("session_handle_token").toString());
            results.insert(QStringLiteral("session_handle"), session_);
        } else if (method == u"BindShortcuts") {
            // Each offered shortcut is bound with its own description, and its preferred trigger
            // becomes the trigger description.
            offered_ = qdbus_cast<QList<PortalShortcut>>(arguments.at(1));
            QList<PortalShortcut> bound;
            for (const PortalShortcut& shortcut : offered_)
                bound << PortalShortcut{shortcut.id, {{"description", shortcut.properties.value("description")},
                                                {"trigger_description", shortcut.properties.value("preferred_trigger")}}};
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        }
        // Code 1 is a refusal, sent only for BindShortcuts on a refusing portal; Register and
        // CreateSession still succeed.
        connection.send(QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Response"))
                        << uint(refuse_ && method == u"BindShortcuts" ? 1 : 0) << results);
        return true;
    }

private:
    template <typename T>
    T locked(const T& value) const
    {
        const QMutexLocker lock(&mutex_);
        return value;
    }

    const bool refuse_;
    QDBusConnection bus_;
    QThread thread_;
    mutable QMutex mutex_;
    QStringList calls_;
    QString registeredId_;
    QList<PortalShortcut> offered_;
    QString session_;
};

class PortalShortcutsTest : public ::testing::Test, protected test::PresentationRig {
protected:
    // The presentation rig is given its script lines. The tracker is subscribed here and
    // unsubscribed in the destructor, so it sees every change during the test.
    PortalShortcutsTest() : PresentationRig({"'qc-title Keys Show", "One", "", "Two", "", "Three"})
    {
        presentation.subscribe(tracker);
        keyFiles.put(kPath, {"[Keys]", "Next=Ctrl+Alt+N", "Back=F13"});
    }
    ~PortalShortcutsTest() override { presentation.unsubscribe(tracker); }

    // The bus checks live in SetUp because ASSERT cannot stop a constructor.
    void SetUp() override
    {
        ASSERT_TRUE(bus.running()) << "no dbus-daemon";
        ASSERT_TRUE(portalSide.isConnected());
        ASSERT_TRUE(programSide.isConnected());
    }

    const QString kPath = QStringLiteral("/prog/QCKEYS.INI");
    // The bus is declared before the two connections made from it, so it exists when they connect.
    PrivateBus bus;
    QDBusConnection portalSide = bus.connect(QStringLiteral("portal side"));
    QDBusConnection programSide = bus.connect(QStringLiteral("program side"));
    QStringList stepLog;
    test::RecordingController controller{stepLog, true};
    PresentationStateTracker tracker{script, settings, presentation.look()};
    test::FakeFiles keyFiles;
    test::RecordingMessageBox messages;
};

TEST_F(PortalShortcutsTest, TheShortcutsAreBoundThroughThePortalAndItsPressesStepTheShow)
{
    // The availability check passes only once the portal is registered on the bus.
    EXPECT_FALSE(PortalGlobalShortcuts::available(programSide)) << "no portal on the bus yet";
    FakePortal portal(portalSide, false);
    ASSERT_TRUE(PortalGlobalShortcuts::available(programSide));

    PortalGlobalShortcuts shortcuts(programSide, QStringLiteral("org.quillcast.Quillcast"));
    ShortcutControl control{{keyFiles, messages, shortcuts, presentation.stepOperator(), tracker, {}}};
    control.start(kPath);
    ASSERT_TRUE(test::eventLoopUntil([&] { return shortcuts.outcome("back") == ShortcutOutcome::Bound; }))
        << portal.calls().join(u' ').toStdString();
    EXPECT_EQ(portal.registeredId(), "org.quillcast.Quillcast");
    const QStringList calls = portal.calls();
    // Calls before Register, such as the property reads from the availability checks, are skipped.
    EXPECT_EQ(calls.mid(calls.indexOf("Register")), QStringList({"Register", "CreateSession", "BindShortcuts"}));
    const QList<PortalShortcut> offered = portal.offered();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].id, "next");
    EXPECT_EQ(offered[0].properties.value("description").toString(), "次へ（Next）");
    // The file's Ctrl+Alt+N is offered as CTRL+ALT+n, while F13 goes through unchanged.
    EXPECT_EQ(offered[0].properties.value("preferred_trigger").toString(), "CTRL+ALT+n");
    EXPECT_EQ(offered[1].properties.value("preferred_trigger").toString(), "F13");
    EXPECT_EQ(control.statusText(0), "使えます（CTRL+ALT+n）");

    engine.startRun(controller);
    portal.press(QStringLiteral("next"), portal.session());
    ASSERT_TRUE(test::eventLoopUntil([&] { return tracker.state().display == "One\n"; }));
    // Two ticks let the button wait pass before the next press.
    timers.tickAll();  // the button wait passes
    timers.tickAll();
    portal.press(QStringLiteral("next"), QStringLiteral("/org/freedesktop/portal/desktop/session/other/s"));
    // Waiting 200 ms on a predicate that never holds gives the signal time to arrive before
    // checking that it did nothing.
    test::eventLoopUntil([] { return false; }, 200);
    EXPECT_EQ(tracker.state().display, "One\n") << "another program's session stepped the show";

    // The operator's new keys: bound again in the same session, with no new one asked for.
    ShortcutSettings chosen = control.settings();
    // Key 2 is changed and applied. The fixed shortcuts are bound again in the same session, and
    // pressing top must take the pointer back to 0.
    chosen.keys[2] = QStringLiteral("F14");
    control.apply(chosen);
    ASSERT_TRUE(test::eventLoopUntil([&] { return shortcuts.outcome("top") == ShortcutOutcome::Bound; }));
    EXPECT_EQ(portal.calls().count("CreateSession"), 1);
    EXPECT_EQ(portal.calls().count("BindShortcuts"), 2);
    portal.press(QStringLiteral("top"), portal.session());
    ASSERT_TRUE(test::eventLoopUntil([&] { return tracker.state().pointer == 0; }));
}

TEST_F(PortalShortcutsTest, ARefusalIsShownAndNothingActs)
{
    FakePortal portal(portalSide, true);
    PortalGlobalShortcuts shortcuts(programSide, QStringLiteral("org.quillcast.Quillcast"));
    ShortcutControl control{{keyFiles, messages, shortcuts, presentation.stepOperator(), tracker, {}}};
    control.start(kPath);
    ASSERT_TRUE(test::eventLoopUntil([&] { return shortcuts.outcome("next") == ShortcutOutcome::Refused; }));
    EXPECT_EQ(control.statusText(0), "デスクトップが断りました");
    // A refusal leaves the way set to Portal.
    EXPECT_EQ(control.way(), ShortcutWay::Portal);
}

} // namespace
} // namespace qc
