/*
 * Drives one obs-websocket connection as a small state machine. `received` answers Hello and
 * Identified, then asks for the version, and only that answer makes the status Connected and lets
 * `sendNewest` start. At most one request is in flight (`inFlight_`), tagged with an increasing
 * id. Its answer goes through `answered`, or `wishAnswered` for sub display requests, and then
 * calls `sendNewest` again, so the display text and then the sub display wishes drain one at a
 * time. A lost or hung connection forgets what OBS was thought to hold and reconnects after a
 * doubling pause.
 */
#include "obs/obslink.h"

#include "obs/obsprotocol.h"
#include "platform/timers.h"
#include "presentation/presentationstate.h"

#include <algorithm>

namespace qc {

namespace {

// Reconnect pauses run 500, 1000, 2000, 4000, 8000 ms, then 10000 from then on. They reset once a
// version answer arrives, or on `start`.
constexpr int kFirstRetryMs = 500;
constexpr int kLongestRetryMs = 10000;
// An OBS that has not answered a request by then is taken as hung, and connected afresh.
constexpr int kAnswerMs = 5000;

} // namespace

ObsLink::ObsLink(Parts parts) : parts_(std::move(parts))
{
    parts_.transport.setHandlers({[this](const QByteArray& bytes) { received(bytes); },
                                  [this](int closeCode) { closed(closeCode); }});
    // `ask` arms the deadline, and an answer or a close disarms it. On firing, `closed(0)` takes
    // the same path as a dropped socket, so a retry follows while use is on.
    answerDeadline_ = parts_.timers.create(kAnswerMs, [this] {
        answerDeadline_->setEnabled(false);
        reportOnce(QStringLiteral("hung"), QStringLiteral("OBS does not answer; connecting again"));
        parts_.transport.close();
        closed(0);
    });
}

ObsLink::~ObsLink()
{
    // Clearing the handlers detaches the callbacks that capture `this` before the transport is
    // closed.
    parts_.transport.setHandlers({});
    parts_.transport.close();
}

void ObsLink::start(const ObsSettings& settings)
{
    // `stop` turns use off first, so a close during it schedules no retry; the new settings then
    // decide whether to connect. Clearing `reported_` lets each kind of problem be told once again
    // after every start.
    stop();
    settings_ = settings;
    reported_.clear();
    retryMs_ = 0;
    if (settings_.use)
        connectNow();
}

void ObsLink::stop()
{
    settings_.use = false;
    retry_.reset();
    answerDeadline_->setEnabled(false);
    parts_.transport.close();
    identified_ = false;
    inFlight_ = Asked::Nothing;
    // Forgetting what OBS holds makes the newest text and every wish go again after the next
    // connection.
    inObs_.reset();
    wishesInObs_.clear();
    setStatus(ObsLinkStatus::Off);
}

void ObsLink::show(const PresentationState& state)
{
    // The look is kept only when the settings ask for it. A burst of steps while a request is out
    // just overwrites `newest_`, so only the last one is sent.
    newest_ = Text{state.display, settings_.look ? std::optional<DisplayLook>(state.look) : std::nullopt};
    sendNewest();
}

void ObsLink::showSubDisplays(const SubDisplayOutputs& outputs)
{
    // Wishes are rebuilt from scratch. `id` indexes both the outputs and the settings' source
    // arrays, so outputs match sources by position. Each named input gets its content wish and a
    // Shown wish, and an unnamed source yields none.
    wishes_.clear();
    for (std::size_t id = 0; id < outputs.size(); ++id) {
        const SubDisplayOutput& output = outputs[id];
        const QString shown = output.shown ? QStringLiteral("1") : QStringLiteral("0");
        if (const QString& input = settings_.subTextSources[id]; !input.isEmpty()) {
            wishes_.push_back({Wish::Kind::Text, input, output.text});
            wishes_.push_back({Wish::Kind::Shown, input, shown});
        }
        if (const QString& input = settings_.subPictureSources[id]; !input.isEmpty()) {
            wishes_.push_back({Wish::Kind::Picture, input, output.picture});
            wishes_.push_back({Wish::Kind::Shown, input, shown});
        }
    }
    sendNewest();
}

void ObsLink::connectNow()
{
    setStatus(ObsLinkStatus::Connecting);
    // `ObsAddress::text` brackets IPv6 hosts, so the URL keeps its port separable.
    parts_.transport.open(QStringLiteral("ws://") + settings_.address.text());
}

void ObsLink::received(const QByteArray& bytes)
{
    const std::optional<obs::Message> message = obs::messageOf(bytes);
    if (!message)
        return;
    switch (message->op) {
    case obs::Hello:
        // The Hello's authentication object decides whether a proof is added; the message carries
        // the hashed proof, not the password itself.
        parts_.transport.send(obs::identify(message->data, settings_.password));
        return;
    case obs::Identified:
        identified_ = true;
        // Identification alone is not Connected: the status changes only when the version answer
        // arrives, which keeps `sendNewest` idle until then.
        ask(Asked::Version, QStringLiteral("GetVersion"));
        return;
    case obs::RequestResponse:
        if (const std::optional<obs::Response> response = obs::responseOf(*message);
            response && response->id == QStringLiteral("qc-%1").arg(nextId_) && inFlight_ != Asked::Nothing) {
            const Asked asked = inFlight_;
            inFlight_ = Asked::Nothing;
            answerDeadline_->setEnabled(false);
            answered(asked, response->ok, response->code, response->comment, response->data);
        }
        return;
    default:
        return;
    }
}

void ObsLink::closed(int closeCode)
{
    identified_ = false;
    inFlight_ = Asked::Nothing;
    answerDeadline_->setEnabled(false);
    inObs_.reset();  // whatever OBS shows, the newest text goes at once when it is back
    wishesInObs_.clear();
    // With use off, the close came from `stop` or from teardown, and nothing is retried.
    if (!settings_.use)
        return;
    // A refused password sets no retry timer, so the link stays WrongPassword until `start` is
    // called again.
    if (closeCode == obs::kAuthenticationFailed) {
        setStatus(ObsLinkStatus::WrongPassword);
        reportOnce(QStringLiteral("password"),
                   QStringLiteral("OBS refused the password (%1); not trying again").arg(kObsSettingsFileName));
        return;
    }
    setStatus(ObsLinkStatus::NotReachable);
    retryLater();
}

void ObsLink::answered(Asked asked, bool ok, int code, const QString& comment, const QJsonObject& data)
{
    const auto refusedText = [&](const QString& what) { refused(what, settings_.textSource, code, comment); };
    switch (asked) {
    case Asked::Version:
        obsVersion_ = data.value(u"obsVersion").toString();
        inputKind_ = obs::textInputKind(data.value(u"platform").toString());
        // A successful version answer resets the backoff, so the next outage starts again at 500
        // ms.
        retryMs_ = 0;
        setStatus(ObsLinkStatus::Connected);
        break;
    case Asked::Text:
        // A missing input is not marked as taken. Instead the link asks for the program scene and
        // creates the input there.
        if (!ok && code == obs::kResourceNotFound) {
            ask(Asked::Scene, QStringLiteral("GetCurrentProgramScene"));
            return;
        }
        if (!ok)
            refusedText(QStringLiteral("set the text of"));
        inObs_ = sending_;  // taken, or refused for good: not sent again until it changes
        break;
    case Asked::Scene:
        if (!ok) {
            refusedText(QStringLiteral("find the scene for"));
            inObs_ = sending_;
            break;
        }
        // The input is created already holding `sending_`'s text and look, so no separate
        // SetInputSettings follows for it.
        ask(Asked::Create, QStringLiteral("CreateInput"),
            {{"sceneName", data.value(u"currentProgramSceneName").toString()},
             {"inputName", settings_.textSource},
             {"inputKind", inputKind_},
             {"inputSettings", obs::textSettings(inputKind_, sending_->text, sending_->look)},
             {"sceneItemEnabled", true}});
        return;
    case Asked::Create:
        if (ok) {
            inputCreated_ = true;
            // The status stays Connected, so `setStatus` would not report anything; the handler is
            // called directly because the status line gains the created-input note.
            if (statusChanged_)
                statusChanged_();
        } else {
            refusedText(QStringLiteral("create"));
        }
        inObs_ = sending_;
        break;
    case Asked::SubInput:
    case Asked::ItemScene:
    case Asked::ItemId:
    case Asked::ItemShown:
        wishAnswered(asked, ok, code, comment, data);
        return;
    case Asked::Nothing:
        return;
    }
    // Each case that breaks here leaves no request in flight, so the next pending text or wish can
    // go out.
    sendNewest();
}

void ObsLink::wishAnswered(Asked asked, bool ok, int code, const QString& comment, const QJsonObject& data)
{
    // `sendWish` set `wishSending_` before its request, so it names the wish this answer belongs
    // to.
    const Wish& wish = *wishSending_;
    // A Shown wish takes three requests in a row: program scene, scene item id, then
    // SetSceneItemEnabled. Only after the last one, or after any refusal, is it recorded as taken.
    if (ok && asked == Asked::ItemScene) {
        itemScene_ = data.value(u"currentProgramSceneName").toString();
        ask(Asked::ItemId, QStringLiteral("GetSceneItemId"), {{"sceneName", itemScene_}, {"sourceName", wish.input}});
        return;
    }
    if (ok && asked == Asked::ItemId) {
        ask(Asked::ItemShown, QStringLiteral("SetSceneItemEnabled"),
            {{"sceneName", itemScene_},
             {"sceneItemId", data.value(u"sceneItemId").toInt()},
             {"sceneItemEnabled", wish.value == u"1"}});
        return;
    }
    if (!ok) {
        const QString what = asked == Asked::SubInput   ? QStringLiteral("set")
                             : asked == Asked::ItemId    ? QStringLiteral("find in the scene on air")
                             : asked == Asked::ItemScene ? QStringLiteral("find the scene for")
                                                         : QStringLiteral("show or hide");
        refused(what, wish.input, code, comment);
    }
    // Taken, or refused for good: not sent again until it changes.
    wishesInObs_.insert(wish.key(), wish.value);
    sendNewest();
}

void ObsLink::refused(const QString& what, const QString& input, int code, const QString& comment)
{
    // The report key joins the action, the input and the code, so a repeated refusal is told once,
    // while a different code for the same input is told again.
    reportOnce(what + u'\n' + input + QString::number(code),
               QStringLiteral("OBS refused to %1 \"%2\": %3 %4").arg(what, input).arg(code).arg(comment));
}

void ObsLink::sendNewest()
{
    // Before the version answer, or while an answer is awaited, newer text just waits in
    // `newest_`; `answered` calls back here when the link is free.
    if (!identified_ || inFlight_ != Asked::Nothing || status_ != ObsLinkStatus::Connected)
        return;
    // The display's text first: it is what the audience reads.
    if (!newest_ || newest_ == inObs_) {
        if (const std::optional<Wish> wish = nextWish())
            sendWish(*wish);
        return;
    }
    // The look goes only when it changed since OBS last took one.
    const bool lookChanged = newest_->look && (!inObs_ || inObs_->look != newest_->look);
    // `sending_` keeps the exact text in flight, because `newest_` may change before the answer
    // and `inObs_` must record what OBS was given.
    sending_ = newest_;
    ask(Asked::Text, QStringLiteral("SetInputSettings"),
        {{"inputName", settings_.textSource},
         {"inputSettings", obs::textSettings(inputKind_, newest_->text,
                                             lookChanged ? newest_->look : std::nullopt)},
         {"overlay", true}});
}

// What goes first: what is to be hidden, then the texts and pictures, then what is to be
// shown, so that nothing shows its old content on the way.
std::optional<ObsLink::Wish> ObsLink::nextWish() const
{
    // A wish is pending when OBS holds no value under its key, or a different one. Keys join kind
    // and input, so a text wish and a Shown wish on one input are tracked apart.
    const auto pending = [this](const Wish& wish) {
        const auto inObs = wishesInObs_.constFind(wish.key());
        return inObs == wishesInObs_.constEnd() || *inObs != wish.value;
    };
    // Ranks are hiding 0, content 1 and showing 2. For example, an input turning from hidden to
    // shown with new text gets its text in pass 1 before its "1" in pass 2.
    const auto rank = [](const Wish& wish) {
        if (wish.kind != Wish::Kind::Shown)
            return 1;
        return wish.value == u"0" ? 0 : 2;
    };
    // The three passes return the first pending wish of the lowest rank, so one wish goes per call
    // and the rest follow as answers come back.
    for (int turn = 0; turn < 3; ++turn) {
        for (const Wish& wish : wishes_) {
            if (rank(wish) == turn && pending(wish))
                return wish;
        }
    }
    return std::nullopt;
}

void ObsLink::sendWish(const Wish& wish)
{
    wishSending_ = wish;
    switch (wish.kind) {
    case Wish::Kind::Text:
        ask(Asked::SubInput, QStringLiteral("SetInputSettings"),
            {{"inputName", wish.input},
             {"inputSettings", obs::textSettings(inputKind_, wish.value, std::nullopt)},
             {"overlay", true}});
        return;
    case Wish::Kind::Picture:
        ask(Asked::SubInput, QStringLiteral("SetInputSettings"),
            {{"inputName", wish.input}, {"inputSettings", QJsonObject{{"file", wish.value}}}, {"overlay", true}});
        return;
    case Wish::Kind::Shown:
        // A Shown wish starts by asking for the program scene; `wishAnswered` carries on the
        // chain.
        ask(Asked::ItemScene, QStringLiteral("GetCurrentProgramScene"));
        return;
    }
}

void ObsLink::ask(Asked asked, const QString& type, const QJsonObject& data)
{
    // `inFlight_` and `nextId_` are set before sending, so the answer is matched to this request.
    inFlight_ = asked;
    ++nextId_;
    parts_.transport.send(obs::request(type, QStringLiteral("qc-%1").arg(nextId_), data));
    answerDeadline_->setEnabled(true);
}

void ObsLink::retryLater()
{
    retryMs_ = retryMs_ == 0 ? kFirstRetryMs : std::min(retryMs_ * 2, kLongestRetryMs);
    // The new timer replaces any earlier one and disables itself on firing, so each close leads to
    // one attempt.
    retry_ = parts_.timers.create(retryMs_, [this] {
        retry_->setEnabled(false);
        connectNow();
    });
    retry_->setEnabled(true);
}

void ObsLink::setStatus(ObsLinkStatus status)
{
    // Repeats are not told. Because `connectNow` sets Connecting, each failed retry still reports
    // NotReachable anew.
    if (status == status_)
        return;
    status_ = status;
    if (statusChanged_)
        statusChanged_();
}

void ObsLink::reportOnce(const QString& kind, const QString& line)
{
    // Only `start` clears `reported_`, so a kind such as "hung" is told once per start however
    // often it happens.
    if (reported_.contains(kind))
        return;
    reported_.insert(kind);
    if (parts_.report)
        parts_.report(QStringLiteral("quillcast: ") + line);
}

QString obsStatusText(ObsLinkStatus status, const QString& obsVersion, bool inputCreated)
{
    switch (status) {
    case ObsLinkStatus::Off:
        return QStringLiteral("オフ");
    case ObsLinkStatus::Connecting:
        return QStringLiteral("OBS に接続しています…");
    case ObsLinkStatus::Connected:
        // The version comes from the last version answer, and the note shows once this link has
        // created the text input.
        return QStringLiteral("OBS %1 に接続しました").arg(obsVersion)
               + (inputCreated ? QStringLiteral("（テキストソースがなかったので作りました）") : QString());
    case ObsLinkStatus::NotReachable:
        return QStringLiteral("OBS に接続できません（OBS の WebSocket サーバーがオンか確かめてください）");
    case ObsLinkStatus::WrongPassword:
        return QStringLiteral("OBS のパスワードが違います");
    }
    return {};
}

} // namespace qc
