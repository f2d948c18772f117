#include "obs/obslink.h"
#include "obs/obsprotocol.h"
#include "platform/steppedtimers.h"
#include "presentation/presentationstate.h"

#include "doubles/fakeobsserver.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

const DisplayLook kLook{QStringLiteral("IPAGothic"), 24, true, false, QStringLiteral("FFFF00"), QStringLiteral("203060")};

PresentationState showing(const QString& display, const DisplayLook& look = kLook)
{
    PresentationState state;
    state.running = true;
    state.display = display;
    state.look = look;
    return state;
}

class ObsLinkTest : public ::testing::Test {
protected:
    ObsLinkTest()
    {
        obs.inputs.insert(QStringLiteral("Quillcast"), {{"text", "old"}});
        settings.use = true;
    }

    // Lets the link and OBS talk until neither has anything more to say.
    void talk() { obs.deliver(); }

    // The timers that wait (the pause before the next try), ticked once.
    void letTheRetryPauseEnd()
    {
        timers.tickAll();
        talk();
    }

    int enabledIntervalMs() const
    {
        for (const auto* timer : timers.timers()) {
            if (timer->isEnabled())
                return timer->intervalMs();
        }
        return 0;
    }

    test::FakeObsServer obs;
    SteppedTimers timers;
    QStringList reported;
    ObsLink link{{obs, timers, [this](const QString& line) { reported << line; }}};
    ObsSettings settings;
};

TEST(ObsProtocol, TheAuthenticationIsTheDocumentedDoubleHash)
{
    EXPECT_EQ(obs::authentication(QStringLiteral("supersecretpassword"), test::FakeObsServer::kSalt,
                                  test::FakeObsServer::kChallenge),
              "1Ct943GAT+6YQUUX47Ia/ncufilbe6+oD6lY+5kaCu4=");
}

TEST_F(ObsLinkTest, EveryStepsTextGoesToTheInputWithAndWithoutAPassword)
{
    for (const QString& password : {QString(), QStringLiteral("s3cret pass")}) {
        obs.password = password;
        settings.password = password;
        link.start(settings);
        talk();
        ASSERT_EQ(link.status(), ObsLinkStatus::Connected) << password.toStdString();
        EXPECT_EQ(link.obsVersion(), "29.0.2");
        EXPECT_EQ(obs.opened.last(), "ws://127.0.0.1:4455");

        link.show(showing(QStringLiteral("Header\nFirst step\n")));
        talk();
        EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Header\nFirst step\n");
        link.show(showing(QStringLiteral("Second step\n")));
        talk();
        EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Second step\n");
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_F(ObsLinkTest, AWrongPasswordIsToldOnceAndNotTriedAgain)
{
    obs.password = QStringLiteral("right");
    settings.password = QStringLiteral("wrong");
    link.start(settings);
    talk();
    EXPECT_EQ(link.status(), ObsLinkStatus::WrongPassword);
    for (int i = 0; i < 5; ++i)
        letTheRetryPauseEnd();
    EXPECT_EQ(obs.opened.size(), 1) << "tried again in a loop";
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(u"password"));
    EXPECT_FALSE(reported[0].contains(u"wrong")) << "the password itself is never told";
}

// OBS not running: tried again after 0.5, 1, 2, 4, 8, 10, 10 s; once it runs, the step on
// the display goes at once.
TEST_F(ObsLinkTest, OBSNotRunningIsTriedAgainWithAGrowingPauseAndGetsTheStepOnceThere)
{
    obs.running = false;
    link.start(settings);
    link.show(showing(QStringLiteral("Waiting step\n")));
    talk();
    EXPECT_EQ(link.status(), ObsLinkStatus::NotReachable);
    QList<int> pauses;
    for (int i = 0; i < 7; ++i) {
        pauses << enabledIntervalMs();
        letTheRetryPauseEnd();
    }
    EXPECT_EQ(pauses, QList<int>({500, 1000, 2000, 4000, 8000, 10000, 10000}));

    obs.running = true;
    letTheRetryPauseEnd();
    EXPECT_EQ(link.status(), ObsLinkStatus::Connected);
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Waiting step\n");
}

TEST_F(ObsLinkTest, OBSQuittingMidShowAndComingBackGetsTheNewestStep)
{
    link.start(settings);
    talk();
    link.show(showing(QStringLiteral("One\n")));
    talk();
    obs.quit();
    talk();
    link.show(showing(QStringLiteral("Two\n")));  // the show goes on meanwhile
    link.show(showing(QStringLiteral("Three\n")));
    talk();
    EXPECT_NE(link.status(), ObsLinkStatus::Connected);

    obs.running = true;
    obs.inputs.insert(QStringLiteral("Quillcast"), {{"text", "as OBS kept it"}});
    letTheRetryPauseEnd();
    EXPECT_EQ(link.status(), ObsLinkStatus::Connected);
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Three\n");
    EXPECT_EQ(enabledIntervalMs(), 0) << "nothing waits once connected";
}

// Steps faster than OBS answers: never more than the newest text waits, and the texts in
// between are never sent.
TEST_F(ObsLinkTest, OnlyTheNewestTextWaitsForASlowOBS)
{
    link.start(settings);
    talk();
    obs.requests.clear();
    link.show(showing(QStringLiteral("One\n")));
    link.show(showing(QStringLiteral("Two\n")));
    link.show(showing(QStringLiteral("Three\n")));
    link.show(showing(QStringLiteral("Four\n")));
    talk();
    EXPECT_EQ(obs.requests, QStringList({"SetInputSettings", "SetInputSettings"}));
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Four\n");

    // The same text again is not sent again.
    link.show(showing(QStringLiteral("Four\n")));
    talk();
    EXPECT_EQ(obs.requests.size(), 2);
}

TEST_F(ObsLinkTest, AHungOBSIsLeftAndConnectedAfresh)
{
    link.start(settings);
    talk();
    obs.answers = false;
    link.show(showing(QStringLiteral("One\n")));
    talk();
    link.show(showing(QStringLiteral("Two\n")));  // no step waits on OBS
    talk();
    EXPECT_EQ(obs.requests.count(QStringLiteral("SetInputSettings")), 1);

    obs.answers = true;
    timers.tickAll();  // its answer's time runs out
    talk();
    letTheRetryPauseEnd();
    EXPECT_EQ(link.status(), ObsLinkStatus::Connected);
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Two\n");
    EXPECT_EQ(reported.size(), 1);
}

// The input missing: made as FreeType 2 text in the scene on air, with the display's look, so
// that the first run shows text at once; GDI+ where OBS runs on Windows.
TEST_F(ObsLinkTest, AMissingInputIsMadeInTheSceneOnAir)
{
    for (const QString& platform : {QStringLiteral("linux"), QStringLiteral("windows")}) {
        obs.inputs.clear();
        obs.platform = platform;
        obs.programScene = QStringLiteral("Live ") + platform;
        link.start(settings);
        talk();
        link.show(showing(QStringLiteral("First\n")));
        talk();
        ASSERT_TRUE(obs.inputs.contains(QStringLiteral("Quillcast"))) << platform.toStdString();
        EXPECT_EQ(obs.inputScenes.value(QStringLiteral("Quillcast")), QStringLiteral("Live ") + platform);
        const qsizetype create = obs.requests.lastIndexOf(QStringLiteral("CreateInput"));
        ASSERT_GE(create, 0);
        EXPECT_EQ(obs.requestData[create].value(u"inputKind").toString(),
                  platform == u"windows" ? obs::kGdiPlusText : obs::kFreeTypeText);
        const QJsonObject made = obs.inputs.value(QStringLiteral("Quillcast"));
        EXPECT_EQ(made.value(u"text").toString(), "First\n");
        EXPECT_EQ(made.value(u"font").toObject().value(u"face").toString(), "IPAGothic");
        EXPECT_TRUE(link.inputCreated());
        EXPECT_TRUE(obsStatusText(link.status(), link.obsVersion(), link.inputCreated()).contains(u"29.0.2"));
    }
}

// The look: font (size in the display's pixels), bold and italic, colour as OBS keeps it; sent
// when it changes, not with every step; an empty display blanks FreeType 2's text.
TEST_F(ObsLinkTest, TheLookGoesWhenItChangesAndAnEmptyDisplayBlanksTheText)
{
    link.start(settings);
    talk();
    link.show(showing(QStringLiteral("One\n")));
    talk();
    const QJsonObject first = obs.requestData.last().value(u"inputSettings").toObject();
    EXPECT_EQ(first.value(u"font").toObject().value(u"size").toInt(), 32);
    EXPECT_EQ(first.value(u"font").toObject().value(u"flags").toInt(), 1);
    EXPECT_EQ(first.value(u"color1").toInteger(), 0xFF00FFFF) << "yellow as 0xAABBGGRR";

    link.show(showing(QStringLiteral("Two\n")));
    talk();
    EXPECT_FALSE(obs.requestData.last().value(u"inputSettings").toObject().contains(u"font"));

    DisplayLook italic = kLook;
    italic.italic = true;
    link.show(showing(QStringLiteral("Three\n"), italic));
    talk();
    EXPECT_EQ(obs.requestData.last().value(u"inputSettings").toObject().value(u"font").toObject().value(u"flags").toInt(), 3);

    link.show(showing(QString(), italic));
    talk();
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), " ");

    settings.look = false;
    link.start(settings);
    talk();
    link.show(showing(QStringLiteral("Four\n")));
    talk();
    EXPECT_FALSE(obs.requestData.last().value(u"inputSettings").toObject().contains(u"font")) << "look off";
}

TEST_F(ObsLinkTest, ARefusedRequestIsToldOnceAndTheShowGoesOn)
{
    obs.inputs.clear();
    obs.programScene.clear();
    link.start(settings);
    talk();
    obs.requests.clear();
    // No scene to make the input in: refused.
    for (const QString& text : {QStringLiteral("One\n"), QStringLiteral("Two\n")}) {
        link.show(showing(text));
        talk();
    }
    EXPECT_EQ(obs.requests.count(QStringLiteral("SetInputSettings")), 2) << "each new step is tried";
    EXPECT_EQ(link.status(), ObsLinkStatus::Connected);
    EXPECT_EQ(reported.size(), 1) << reported.join(u'\n').toStdString();
}

// Sub display 1 has a text input and an image input of its own in the scene on air.
class ObsLinkSubDisplayTest : public ObsLinkTest {
protected:
    ObsLinkSubDisplayTest()
    {
        settings.subTextSources[1] = QStringLiteral("Sub text");
        settings.subPictureSources[1] = QStringLiteral("Sub picture");
        obs.inputs.insert(QStringLiteral("Sub text"), {{"text", "old"}});
        obs.inputs.insert(QStringLiteral("Sub picture"), {{"file", "/old.png"}});
        obs.sceneItems.insert(QStringLiteral("Scene"), {"Quillcast", "Sub text", "Sub picture"});
        link.start(settings);
        talk();
        obs.requests.clear();
        obs.requestData.clear();
    }

    static SubDisplayOutputs subOne(bool shown, const QString& text, const QString& picture)
    {
        SubDisplayOutputs outputs;
        outputs[1] = {shown, text, picture};
        // Sub display 3 has no inputs named: whatever it shows goes nowhere.
        outputs[3] = {true, QStringLiteral("not sent"), QStringLiteral("/not/sent.png")};
        return outputs;
    }

    bool shows(const QString& source) const { return obs.itemShown.value(QStringLiteral("Scene/") + source, false); }

    // The request's index that set what a scene item shows, or -1.
    qsizetype itemShownAt(const QString& source, bool shown) const
    {
        for (qsizetype i = 0; i < obs.requests.size(); ++i) {
            if (obs.requests[i] == u"SetSceneItemEnabled"
                && obs.requestData[i].value(u"sceneItemEnabled").toBool() == shown
                && obs.sceneItems.value(QStringLiteral("Scene")).value(obs.requestData[i].value(u"sceneItemId").toInt() - 1)
                       == source)
                return i;
        }
        return -1;
    }

    qsizetype settingsAt(const QString& input) const
    {
        for (qsizetype i = 0; i < obs.requests.size(); ++i) {
            if (obs.requests[i] == u"SetInputSettings" && obs.requestData[i].value(u"inputName").toString() == input)
                return i;
        }
        return -1;
    }
};

// Shown with a text and a picture: both inputs take them before their items show, so the
// audience never sees the old ones; closed: the items hide before the inputs are emptied.
TEST_F(ObsLinkSubDisplayTest, ItsTextAndPictureGoToTheirInputsAndTheirItemsFollowItsShowing)
{
    link.showSubDisplays(subOne(true, QStringLiteral("Guest\nAlice"), QStringLiteral("/show/alice.png")));
    talk();
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), "Guest\nAlice");
    EXPECT_EQ(obs.inputs.value(QStringLiteral("Sub picture")).value(u"file").toString(), "/show/alice.png");
    EXPECT_TRUE(shows(QStringLiteral("Sub text")));
    EXPECT_TRUE(shows(QStringLiteral("Sub picture")));
    EXPECT_LT(settingsAt(QStringLiteral("Sub text")), itemShownAt(QStringLiteral("Sub text"), true));
    EXPECT_LT(settingsAt(QStringLiteral("Sub picture")), itemShownAt(QStringLiteral("Sub text"), true));
    EXPECT_FALSE(obs.inputs.contains(QStringLiteral("not sent")));
    for (const QJsonObject& data : obs.requestData)
        EXPECT_NE(data.value(u"inputSettings").toObject().value(u"text").toString(), "not sent");

    obs.requests.clear();
    obs.requestData.clear();
    link.showSubDisplays(subOne(true, QStringLiteral("Guest\nAlice"), QStringLiteral("/show/alice.png")));
    talk();
    EXPECT_TRUE(obs.requests.isEmpty()) << "nothing changed, nothing sent";

    link.showSubDisplays(subOne(false, QString(), QString()));
    talk();
    EXPECT_FALSE(shows(QStringLiteral("Sub text")));
    EXPECT_FALSE(shows(QStringLiteral("Sub picture")));
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), " ") << "FreeType 2 keeps an empty text's old one";
    EXPECT_EQ(obs.inputs.value(QStringLiteral("Sub picture")).value(u"file").toString(), "");
    EXPECT_LT(itemShownAt(QStringLiteral("Sub text"), false), settingsAt(QStringLiteral("Sub text")));
    EXPECT_LT(itemShownAt(QStringLiteral("Sub picture"), false), settingsAt(QStringLiteral("Sub text")));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// A step that changes both: the display's text goes first, whatever waited before it.
TEST_F(ObsLinkSubDisplayTest, TheDisplaysTextGoesBeforeTheSubDisplays)
{
    link.showSubDisplays(subOne(true, QStringLiteral("Sub"), QString()));
    link.show(showing(QStringLiteral("Main\n")));
    talk();
    ASSERT_FALSE(obs.requestData.isEmpty());
    // The first request went out before the step's display text was known.
    EXPECT_EQ(obs.requestData.value(1).value(u"inputName").toString(), "Quillcast");
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Main\n");
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), "Sub");
}

// An input or a scene item that is not there: told once, not asked again until what it
// should show changes, and the rest goes on.
TEST_F(ObsLinkSubDisplayTest, AMissingInputOrSceneItemIsToldOnceAndTheRestGoesOn)
{
    obs.inputs.remove(QStringLiteral("Sub picture"));
    obs.sceneItems[QStringLiteral("Scene")].removeAll(QStringLiteral("Sub picture"));
    link.showSubDisplays(subOne(true, QStringLiteral("One"), QStringLiteral("/one.png")));
    talk();
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), "One");
    EXPECT_TRUE(shows(QStringLiteral("Sub text")));
    EXPECT_FALSE(obs.inputs.contains(QStringLiteral("Sub picture"))) << "a sub display's input is never made";
    EXPECT_EQ(reported.size(), 2) << reported.join(u'\n').toStdString();

    const qsizetype asked = obs.requests.size();
    link.showSubDisplays(subOne(true, QStringLiteral("One"), QStringLiteral("/one.png")));
    talk();
    EXPECT_EQ(obs.requests.size(), asked) << "asked again for what OBS refused";

    link.showSubDisplays(subOne(true, QStringLiteral("Two"), QStringLiteral("/two.png")));
    link.show(showing(QStringLiteral("Main\n")));
    talk();
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), "Two");
    EXPECT_EQ(obs.textOf(QStringLiteral("Quillcast")), "Main\n");
    EXPECT_EQ(reported.size(), 2) << "each refusal told once";
}

// OBS back after quitting: what it holds may be anything, so every sub display input is told again.
TEST_F(ObsLinkSubDisplayTest, OBSComingBackIsToldTheSubDisplaysAgain)
{
    link.showSubDisplays(subOne(true, QStringLiteral("Kept"), QStringLiteral("/kept.png")));
    talk();
    obs.quit();
    talk();
    obs.running = true;
    obs.inputs.insert(QStringLiteral("Sub text"), {{"text", "as OBS kept it"}});
    obs.itemShown.clear();
    letTheRetryPauseEnd();
    EXPECT_EQ(obs.textOf(QStringLiteral("Sub text")), "Kept");
    EXPECT_TRUE(shows(QStringLiteral("Sub text")));
    EXPECT_TRUE(shows(QStringLiteral("Sub picture")));
}

TEST_F(ObsLinkTest, OffItContactsNothing)
{
    settings.use = false;
    link.start(settings);
    link.show(showing(QStringLiteral("One\n")));
    talk();
    timers.tickAll();
    EXPECT_TRUE(obs.opened.isEmpty());
    EXPECT_EQ(link.status(), ObsLinkStatus::Off);
}

} // namespace
} // namespace qc
