/*
 * Tests the remote API by building requests in memory, passing them to RemoteApi::handle and
 * reading back the JSON body, with a full presentation rig behind it. The fixture subscribes a
 * PresentationStateTracker to the presentation, so every step taken through the API's step
 * operator changes the state the API reports. post ticks the fake timers twice after each request
 * so the button wait has passed before the next one. Tests that check the wait itself call handle
 * directly instead. The tests change the fixture's RemoteAccess in place (hosts, loopbackOnly) and
 * expect the very next request to follow the change.
 */
#include "remote/remoteapi.h"
#include "remote/remotestate.h"

#include "doubles/presentationrig.h"
#include "doubles/recordingstepports.h"
#include "qtprinters.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qc {
namespace {

// Nine lines, which the state's line count checks. The two directive lines give the title and the
// header shown when a run starts, and blank lines end the script's three steps. "@ent@" breaks a
// line in the display ("Hello\nthere"), and the @qc-set line gives the second step size 40, bold
// and a yellow fore colour.
const QStringList kScript{"'qc-title Night Show", "'qc-header Soon", "Hello@ent@there", "World", "",
                          "@qc-set fontsize=\"40\" bold=\"1\" forecolor=\"FFFF00\"", "Second", "", "Third"};

// The remote control over the presentation as the program puts it together.
class RemoteApiTest : public ::testing::Test, protected test::PresentationRig {
protected:
    // The tracker is subscribed here and unsubscribed in the destructor body, which runs before
    // the fixture's members are destroyed, so the presentation never keeps a tracker that is gone.
    RemoteApiTest() : PresentationRig(kScript) { presentation.subscribe(tracker); }
    ~RemoteApiTest() override { presentation.unsubscribe(tracker); }

    void startRun() { engine.startRun(controller); }

    // Splits the path at its first '?': "/api/jump?line=7" gives the path "/api/jump" and the
    // query "line=7", and a path without '?' gets an empty query. The host carries the fixture's
    // port, so the host check passes unless a test overrides it.
    RemoteRequest request(const QByteArray& method, const QString& path, const QByteArray& body = {}) const
    {
        RemoteRequest r;
        r.method = method;
        const qsizetype question = path.indexOf(u'?');
        r.path = question < 0 ? path : path.left(question);
        r.query = QUrlQuery(question < 0 ? QString() : path.mid(question + 1));
        r.host = "127.0.0.1:8765";
        r.body = body;
        return r;
    }

    RemoteResponse get(const QString& path) const { return api.handle(request("GET", path)); }
    // The response is taken before the ticks, so it shows the state right after the action; the
    // two ticks then let the next post through the button wait.
    RemoteResponse post(const QString& path, const QByteArray& body = {})
    {
        const RemoteResponse response = api.handle(request("POST", path, body));
        timers.tickAll();  // the button wait passes
        timers.tickAll();
        return response;
    }

    // A body that is not a JSON object parses to an empty object, so every key then reads as null,
    // false, 0 or empty.
    static QJsonObject json(const RemoteResponse& response)
    {
        return QJsonDocument::fromJson(response.body).object();
    }

    QStringList stepLog;
    test::RecordingController controller{stepLog, true};
    PresentationStateTracker tracker{script, settings, presentation.look()};
    // The access starts with one LAN host name, port 8765, answers only this machine, and has a
    // 32-character token.
    RemoteAccess access{{QStringLiteral("192.168.1.20")}, 8765, true, QStringLiteral("0123456789abcdef0123456789abcdef")};
    RemoteApi api{{presentation.stepOperator(), tracker, access}};
};

// What the stage view reads beyond the display: the text Next would show, and how long the run
// has gone, by the program's clock, from its start and never between runs.
TEST_F(RemoteApiTest, TheStateTellsTheNextStepsTextAndTheRunsTime)
{
    // The clock starts at 50000 rather than 0, so a runMs of 0 before the run proves the time is
    // counted from the run's start and not from the clock's zero.
    qint64 clockMs = 50000;
    PresentationStateTracker timed{script, settings, presentation.look(),
                                   [this] { return engine.upcomingDisplayText(); }, [&] { return clockMs; }};
    presentation.subscribe(timed);
    // Builds the JSON afresh on each call, so every check reads the state as it is at that moment.
    const auto state = [&] { return QJsonDocument::fromJson(stateJson(timed.state())).object(); };
    EXPECT_EQ(state()["runMs"].toInteger(), 0);
    EXPECT_EQ(state()["upcoming"].toString(), "");

    startRun();
    EXPECT_EQ(state()["upcoming"].toString(), "Hello\nthere\nWorld\n");
    // The run started at 50000; after 61500 more the clock reads 111500, and 111500 - 50000 =
    // 61500 is expected below.
    clockMs += 61500;
    post("/api/next");
    EXPECT_EQ(state()["runMs"].toInteger(), 61500);
    EXPECT_EQ(state()["upcoming"].toString(), "Second\n") << "what Next shows, without stepping";
    EXPECT_EQ(state()["display"].toString(), "Hello\nthere\nWorld\n");

    engine.endRun();
    EXPECT_EQ(state()["runMs"].toInteger(), 0);
    // The second run starts at 112500 and 250 later reports 250, not the time since the first run.
    clockMs += 1000;
    startRun();
    clockMs += 250;
    EXPECT_EQ(state()["runMs"].toInteger(), 250) << "a new run counts from its own start";
    presentation.unsubscribe(timed);
}

TEST_F(RemoteApiTest, TheStateFollowsTheRunItsStepsAndItsLook)
{
    // Before any run the state already carries the title and the count of lines, the look holds
    // the ShowTxtFSize setting, and the clipboard is null because nothing has been copied yet.
    QJsonObject state = json(get("/api/state"));
    EXPECT_EQ(state["running"].toBool(), false);
    EXPECT_EQ(state["lines"].toInt(), 9);
    EXPECT_EQ(state["title"].toString(), "Night Show");
    EXPECT_TRUE(state["clipboard"].isNull());
    EXPECT_EQ(state["look"].toObject()["size"].toInt(), settings.integer(SettingKey::ShowTxtFSize));

    startRun();
    state = json(get("/api/state"));
    EXPECT_EQ(state["running"].toBool(), true);
    EXPECT_EQ(state["display"].toString(), "Soon\n");
    EXPECT_EQ(state["pointer"].toInt(), 0);
    EXPECT_EQ(state["step"].toInt(), 0);
    EXPECT_EQ(state["steps"].toInt(), 3);

    // After Next the pointer moves past the first step's lines and the same text goes both to the
    // display and to the clipboard.
    state = json(post("/api/next"));
    EXPECT_EQ(state["pointer"].toInt(), 3);
    EXPECT_EQ(state["step"].toInt(), 1);
    EXPECT_EQ(state["display"].toString(), "Hello\nthere\nWorld\n");
    EXPECT_EQ(state["clipboard"].toString(), "Hello\nthere\nWorld\n");
    EXPECT_EQ(controller.pointer, 3) << "the controller shows the remote's step";

    state = json(post("/api/next"));
    EXPECT_EQ(state["step"].toInt(), 2);
    const QJsonObject look = state["look"].toObject();
    EXPECT_EQ(look["size"].toInt(), 40);
    EXPECT_EQ(look["bold"].toBool(), true);
    EXPECT_EQ(look["foreColor"].toString(), "#FFFF00");

    // A jump into a step counts that step; past the last line, every step is behind.
    EXPECT_EQ(json(post("/api/jump?line=4"))["step"].toInt(), 1);
    state = json(post("/api/bottom"));
    EXPECT_EQ(state["pointer"].toInt(), 10);
    EXPECT_EQ(state["step"].toInt(), 3);

    // Bottom copies nothing, as the next test shows, so after the run ends the clipboard still
    // holds what the earlier jump copied.
    engine.endRun();
    state = json(get("/api/state"));
    EXPECT_EQ(state["running"].toBool(), false);
    EXPECT_EQ(state["steps"].toInt(), 0);
    EXPECT_EQ(state["display"].toString(), "");
    EXPECT_EQ(state["clipboard"].toString(), "World\n") << "the last clipboard text stays";
}

TEST_F(RemoteApiTest, EveryActionIsTheControllersOperation)
{
    startRun();
    // Each row is an action, the pointer it should leave, and whether it writes to the clipboard;
    // each row starts from where the row before it left off. The last three rows give the jump's
    // line in the query, as a bare number in the body, and as a JSON object in the body.
    const struct {
        const char* path;
        QByteArray body;
        int pointer;
        bool clipboardChanged;
    } steps[] = {
        {"/api/next", {}, 3, true},
        {"/api/nextoff", {}, 6, false},
        {"/api/back", {}, 3, true},
        {"/api/bottom", {}, 10, false},   // the footer: nothing to copy
        {"/api/top", {}, 0, false},
        {"/api/jump?line=7", {}, 7, true},
        {"/api/backoff", {}, 6, false},
        {"/api/jump", "9", 9, true},
        {"/api/jump", "{\"line\": 3}", 3, true},
    };
    for (const auto& step : steps) {
        // The write count is taken before each action, so a copy made by an earlier row is not
        // counted again.
        const int clipboardWrites = int(clipboard.puts.size());
        const RemoteResponse response = post(QString::fromLatin1(step.path), step.body);
        EXPECT_EQ(response.status, 200) << step.path;
        EXPECT_EQ(json(response)["pointer"].toInt(), step.pointer) << step.path << " " << step.body.constData();
        EXPECT_EQ(int(clipboard.puts.size()) > clipboardWrites, step.clipboardChanged) << step.path;
    }
}

// handle is called twice with no ticks in between, so the second Next falls inside the button
// wait. It still answers 200, but the pointer stays at the first Next's 3.
TEST_F(RemoteApiTest, TheButtonWaitHoldsForTheRemoteToo)
{
    startRun();
    api.handle(request("POST", "/api/next"));
    const RemoteResponse tooSoon = api.handle(request("POST", "/api/next"));
    EXPECT_EQ(tooSoon.status, 200);
    EXPECT_EQ(json(tooSoon)["pointer"].toInt(), 3) << "a second Next within the wait is ignored";
}

TEST_F(RemoteApiTest, WrongRequestsAreRefusedWithTheirStatus)
{
    // Without a run, a step gets 409. Unknown paths, paths outside the API (including one with
    // "..") and "/api" alone get 404. A method that does not suit the path gets 405, and a body
    // one byte over kMostRemoteBodyBytes gets 413. Every refusal carries a non-empty "error" text.
    const struct {
        QByteArray method;
        const char* path;
        QByteArray body;
        int status;
    } cases[] = {
        {"POST", "/api/next", {}, 409},           // no presentation run
        {"POST", "/api/jump?line=3", {}, 409},
        {"POST", "/api/dance", {}, 404},
        {"GET", "/api/next", {}, 405},
        {"POST", "/api/state", {}, 405},
        {"POST", "/", {}, 405},
        {"GET", "/etc/passwd", {}, 404},
        {"GET", "/../QCST.INI", {}, 404},
        {"GET", "/api", {}, 404},
        {"POST", "/api/next", QByteArray(kMostRemoteBodyBytes + 1, 'x'), 413},
    };
    for (const auto& c : cases) {
        const RemoteResponse response = api.handle(request(c.method, QString::fromLatin1(c.path), c.body));
        EXPECT_EQ(response.status, c.status) << c.method.constData() << " " << c.path;
        EXPECT_FALSE(json(response)["error"].toString().isEmpty()) << c.path;
    }
    // With a run going, a jump with no line, or with a line that is not a number, gets 400. A body
    // of exactly kMostRemoteBodyBytes is still accepted, so the limit includes that size.
    startRun();
    EXPECT_EQ(post("/api/jump").status, 400) << "a jump without a line number";
    EXPECT_EQ(post("/api/jump", "abc").status, 400);
    EXPECT_EQ(post("/api/next", QByteArray(kMostRemoteBodyBytes, ' ')).status, 200);
}

TEST_F(RemoteApiTest, ThePagesAreServedAsHtml)
{
    // Each page must load pages.js and call followState, the script that keeps the page in step
    // with the state over "/ws".
    for (const char* path : {"/", "/overlay", "/overlay?transparent=1", "/stage"}) {
        const RemoteResponse page = get(QString::fromLatin1(path));
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_TRUE(page.contentType.startsWith("text/html")) << path;
        EXPECT_TRUE(page.body.contains("<script src=\"/pages.js\">") && page.body.contains("followState("))
            << path << ": the page follows the state";
    }
    EXPECT_TRUE(get("/overlay").body.contains("qc-text"));
    EXPECT_TRUE(get("/").body.contains("data-action=\"next\""));
    EXPECT_TRUE(get("/stage").body.contains("id=\"upcoming\""));
    const RemoteResponse script = get("/pages.js");
    EXPECT_EQ(script.status, 200);
    EXPECT_TRUE(script.contentType.startsWith("text/javascript"));
    EXPECT_TRUE(script.body.contains("function followState") && script.body.contains("/ws"));
    // Pages are served only for GET; a POST to a page gets 405 like any other wrong method.
    EXPECT_EQ(api.handle(request("POST", "/stage")).status, 405);
}

// Only requests addressed to this server by its own names are answered: another site's name
// pointed at this machine (DNS rebinding) is refused.
TEST_F(RemoteApiTest, TheHostMustBeThisServer)
{
    // The port is optional, names match in any case, and any loopback address or the bracketed
    // IPv6 loopback is accepted, as is the LAN host from the access. A name that only starts with
    // an accepted name, another LAN address, an empty host or a host followed by a path is
    // refused.
    const struct {
        QByteArray host;
        bool answered;
    } cases[] = {
        {"127.0.0.1:8765", true}, {"localhost:8765", true}, {"LOCALHOST", true},  {"[::1]:8765", true},
        {"127.0.0.2", true},      {"192.168.1.20:8765", true}, {"evil.example:8765", false},
        {"localhost.evil.example", false}, {"192.168.1.21", false}, {"", false}, {"127.0.0.1:8765/x", false},
        {"studio-pc:8765", true}, {"studio-pc.evil.example", false},
    };
    // On the local network the machine is also reached by its name; another name still is not it.
    access.hosts << QStringLiteral("studio-pc");
    for (const auto& c : cases) {
        RemoteRequest r = request("GET", "/api/state");
        r.host = c.host;
        // Both checks are made, so an accepted host must get exactly 200 and a refused one exactly
        // 421, never some other status.
        EXPECT_EQ(api.handle(r).status == 200, c.answered) << c.host.constData();
        EXPECT_EQ(api.handle(r).status == 421, !c.answered) << c.host.constData();
    }
}

TEST_F(RemoteApiTest, BeyondThisMachineControlAndStateNeedTheToken)
{
    // With loopbackOnly off, the state needs the token while the pages do not.
    access.loopbackOnly = false;
    const QByteArray token = access.token.toLatin1();
    RemoteRequest r = request("GET", "/api/state");
    EXPECT_EQ(api.handle(r).status, 401);
    EXPECT_EQ(get("/").status, 200) << "the pages hold nothing of the show";

    // The token is accepted from the request's token field, from an Authorization header with the
    // Bearer scheme, or from the token query. A token with its last character replaced, the Basic
    // scheme or an empty query token gets 401.
    r.token = token;
    EXPECT_EQ(api.handle(r).status, 200);
    r.token = token.left(31) + "0";
    EXPECT_EQ(api.handle(r).status, 401);
    r.token = {};
    r.authorization = "Bearer " + token;
    EXPECT_EQ(api.handle(r).status, 200);
    r.authorization = "bearer " + token;  // the scheme's name in any case
    EXPECT_EQ(api.handle(r).status, 200);
    r.authorization = "Basic " + token;
    EXPECT_EQ(api.handle(r).status, 401);
    r.authorization = {};
    EXPECT_EQ(get("/api/state?token=" + access.token).status, 200);
    EXPECT_EQ(get("/api/state?token=").status, 401);
}

TEST_F(RemoteApiTest, AnotherSitesPageNeedsTheTokenEvenOnThisMachine)
{
    // loopbackOnly is still on, yet a request whose Origin is another site gets 401. Here 409
    // means the request passed the checks and failed only because no run is going. The same host
    // on another port counts as another site, and the token lets even a foreign origin through.
    RemoteRequest r = request("POST", "/api/next");
    r.origin = "https://evil.example";
    EXPECT_EQ(api.handle(r).status, 401);
    r.origin = "http://127.0.0.1:8765";   // the server's own page
    EXPECT_EQ(api.handle(r).status, 409);
    r.origin = "http://127.0.0.1:9999";
    EXPECT_EQ(api.handle(r).status, 401);
    r.origin = "https://evil.example";
    r.token = access.token.toLatin1();
    EXPECT_EQ(api.handle(r).status, 409);
}

TEST_F(RemoteApiTest, WebSocketsOpenByTheSameRulesAndTakeTheSameActions)
{
    // A WebSocket opens only on "/ws". A foreign Origin needs the token in the query, and even
    // with the token a wrong Host is refused.
    RemoteRequest r = request("GET", "/ws");
    EXPECT_TRUE(api.acceptsWebSocket(r));
    r.path = QStringLiteral("/other");
    EXPECT_FALSE(api.acceptsWebSocket(r));
    r.path = QStringLiteral("/ws");
    r.origin = "http://evil.example";
    EXPECT_FALSE(api.acceptsWebSocket(r));
    r.query = QUrlQuery(QStringLiteral("token=") + access.token);
    EXPECT_TRUE(api.acceptsWebSocket(r));
    r.host = "evil.example";
    EXPECT_FALSE(api.acceptsWebSocket(r));

    // handleMessage gives an empty answer on success and a JSON object with "error" otherwise.
    EXPECT_EQ(QJsonDocument::fromJson(api.handleMessage("next")).object()["error"].toString(),
              "no presentation is running");
    startRun();
    // A message may be a bare action word, a JSON object with "action" and "line", or an action
    // followed by its line; the ticks between them let each step through the button wait.
    EXPECT_TRUE(api.handleMessage("next").isEmpty());
    timers.tickAll();
    timers.tickAll();
    EXPECT_TRUE(api.handleMessage("{\"action\":\"jump\",\"line\":9}").isEmpty());
    EXPECT_EQ(tracker.state().pointer, 9);
    timers.tickAll();
    timers.tickAll();
    EXPECT_TRUE(api.handleMessage("jump 7").isEmpty());
    EXPECT_EQ(tracker.state().pointer, 7);
    EXPECT_FALSE(api.handleMessage("dance").isEmpty());
    EXPECT_FALSE(api.handleMessage("jump").isEmpty());
}

// The handler counts notifications: starting the run, each Next and ending the run give one each,
// even when one step changes several parts of the look.
TEST_F(RemoteApiTest, EachChangeIsToldOnce)
{
    int told = 0;
    tracker.addChangeHandler([&] { ++told; });
    startRun();
    EXPECT_EQ(told, 1);
    post("/api/next");
    EXPECT_EQ(told, 2);
    post("/api/next");  // a step that changes three parts of the look: still once
    EXPECT_EQ(told, 3);
    engine.endRun();
    EXPECT_EQ(told, 4);
}

} // namespace
} // namespace qc
