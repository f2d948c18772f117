/*
 * Tests the running program's answers to one-line local action requests, over a PresentationRig
 * holding a titled script of three one-line steps. Each request goes through LocalActions, which
 * steps the presentation's step operator and answers with the tracker's state as one JSON line;
 * refusals come back the same way and step nothing. Two free functions are checked on their own:
 * turning an answer into one output line, and choosing the socket path for a program folder.
 */
#include "remote/localactions.h"
#include "remote/remotestate.h"

#include "doubles/presentationrig.h"
#include "doubles/recordingstepports.h"
#include "qtprinters.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qc {
namespace {

const QStringList kScript{"'qc-title Night Show", "One", "", "Two", "", "Three"};

// The running program's answers to "quillcast --next" and the others, over the presentation
// as the program puts it together.
class LocalActionsTest : public ::testing::Test, protected test::PresentationRig {
protected:
    // The tracker is subscribed for the fixture's life, so it follows every step; the destructor
    // removes it.
    LocalActionsTest() : PresentationRig(kScript) { presentation.subscribe(tracker); }
    ~LocalActionsTest() override { presentation.unsubscribe(tracker); }

    QJsonObject ask(const QByteArray& request)
    {
        const QByteArray answer = actions.answer(request);
        EXPECT_TRUE(answer.endsWith('\n'));
        EXPECT_EQ(answer.count('\n'), 1) << "one line";
        // Two ticks let the button wait run out, so the next request is not refused.
        timers.tickAll();  // the button wait passes
        timers.tickAll();
        return QJsonDocument::fromJson(answer).object();
    }

    QStringList stepLog;
    test::RecordingController controller{stepLog, true};
    PresentationStateTracker tracker{script, settings, presentation.look()};
    LocalActions actions{{presentation.stepOperator(), tracker}};
};

TEST_F(LocalActionsTest, EachActionIsTheControllersAndAnswersTheStateAfterIt)
{
    engine.startRun(controller);
    const QJsonObject first = ask(localActionRequest(QStringLiteral("next")));
    // The answer is exactly the tracker's state as stateJson writes it; its display text ends in a
    // bare newline while the clipboard got CRLF.
    EXPECT_EQ(first, QJsonDocument::fromJson(stateJson(tracker.state())).object());
    EXPECT_EQ(first.value(u"display").toString(), "One\n");
    EXPECT_EQ(clipboard.puts.value(0), "One\r\n");
    EXPECT_EQ(ask(localActionRequest(QStringLiteral("next"))).value(u"display").toString(), "Two\n");
    // backoff goes back a step without copying, so the clipboard still has two entries.
    EXPECT_EQ(ask(localActionRequest(QStringLiteral("backoff"))).value(u"display").toString(), "One\n");
    EXPECT_EQ(clipboard.puts.size(), 2) << "backoff leaves the clipboard";
    EXPECT_EQ(ask(localActionRequest(QStringLiteral("jump"), QStringLiteral("6"))).value(u"display").toString(),
              "Three\n");
    EXPECT_EQ(ask(localActionRequest(QStringLiteral("top"))).value(u"pointer").toInt(), 0);
    // A plain state request carries the title from the 'qc-title line.
    EXPECT_EQ(ask("state\n").value(u"title").toString(), "Night Show");
}

TEST_F(LocalActionsTest, WhatIsNotDoneIsAnErrorLineAndStepsNothing)
{
    const struct {
        QByteArray request;
        bool running;
        QString error;
    } cases[] = {
        {"next\n", false, QStringLiteral("no presentation is running")},
        {"state\n", false, QStringLiteral("no presentation is running")},
        {"jump\n", true, QStringLiteral("a line number is needed")},
        {"jump x\n", true, QStringLiteral("a line number is needed")},
        {"fly\n", true, QStringLiteral("no such action")},
        {"\n", true, QStringLiteral("no such action")},
        {"\xff\xfe\n", true, QStringLiteral("no such action")},
    };
    for (const auto& c : cases) {
        // The run starts at the first case that needs it and stays on for the rest.
        if (c.running && !tracker.state().running)
            engine.startRun(controller);
        const QJsonObject answer = ask(c.request);
        EXPECT_EQ(answer.value(u"error").toString(), c.error) << c.request.toStdString();
        // No request, good or bad, moves the pointer from 0.
        EXPECT_EQ(tracker.state().pointer, 0) << c.request.toStdString();
    }
}

TEST(LocalActionOutcome, TheAnswerBecomesOneLineForOutOrErr)
{
    // A done answer passes on as one line without its newline; an error becomes a line prefixed
    // with the program's name. Anything that is not a JSON object, whether empty or cut short,
    // counts as not done and still gives one line.
    EXPECT_EQ(localActionOutcome("{\"pointer\":2}\n").done, true);
    EXPECT_EQ(localActionOutcome("{\"pointer\":2}\n").line, "{\"pointer\":2}");
    const LocalActionOutcome refused = localActionOutcome("{\"error\":\"no presentation is running\"}\n");
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.line, "quillcast: no presentation is running");
    for (const QByteArray& broken : {QByteArray(), QByteArray("{\"pointer\":"), QByteArray("[1]\n")}) {
        const LocalActionOutcome outcome = localActionOutcome(broken);
        EXPECT_FALSE(outcome.done) << broken.toStdString();
        EXPECT_FALSE(outcome.line.contains(u'\n'));
    }
}

// One socket per program folder, however its path is written, and never longer than a
// socket's path may be.
TEST(LocalActionSocketPath, OnePerProgramFolder)
{
    // A trailing slash does not change the path, different folders give different paths, and each
    // path lies under the runtime folder.
    const QString runtime = QStringLiteral("/run/user/1000");
    const QString a = localActionSocketPath(runtime, QStringLiteral("/home/ann/.config/quillcast/"));
    EXPECT_EQ(a, localActionSocketPath(runtime, QStringLiteral("/home/ann/.config/quillcast")));
    EXPECT_NE(a, localActionSocketPath(runtime, QStringLiteral("/home/ann/portable/quillcast/")));
    EXPECT_TRUE(a.startsWith(runtime + u'/'));
    // A 500-character folder still yields a path under 108 bytes, the size of sun_path in a Linux
    // socket address.
    EXPECT_LT(localActionSocketPath(runtime, QStringLiteral("/very") + QString(500, u'x')).toUtf8().size(), 108);
}

} // namespace
} // namespace qc
