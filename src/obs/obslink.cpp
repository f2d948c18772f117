#include "obs/obslink.h"

#include "obs/obsprotocol.h"
#include "platform/timers.h"
#include "presentation/presentationstate.h"

#include <algorithm>

namespace qc {

namespace {

constexpr int kFirstRetryMs = 500;
constexpr int kLongestRetryMs = 10000;
// An OBS that has not answered a request by then is taken as hung, and connected afresh.
constexpr int kAnswerMs = 5000;

} // namespace

ObsLink::ObsLink(Parts parts) : parts_(std::move(parts))
{
    parts_.transport.setHandlers({[this](const QByteArray& bytes) { received(bytes); },
                                  [this](int closeCode) { closed(closeCode); }});
    answerDeadline_ = parts_.timers.create(kAnswerMs, [this] {
        answerDeadline_->setEnabled(false);
        reportOnce(QStringLiteral("hung"), QStringLiteral("OBS does not answer; connecting again"));
        parts_.transport.close();
        closed(0);
    });
}

ObsLink::~ObsLink()
{
    parts_.transport.setHandlers({});
    parts_.transport.close();
}

void ObsLink::start(const ObsSettings& settings)
{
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
    inObs_.reset();
    setStatus(ObsLinkStatus::Off);
}

void ObsLink::show(const PresentationState& state)
{
    newest_ = Text{state.display, settings_.look ? std::optional<DisplayLook>(state.look) : std::nullopt};
    sendNewest();
}

void ObsLink::connectNow()
{
    setStatus(ObsLinkStatus::Connecting);
    parts_.transport.open(QStringLiteral("ws://") + settings_.address.text());
}

void ObsLink::received(const QByteArray& bytes)
{
    const std::optional<obs::Message> message = obs::messageOf(bytes);
    if (!message)
        return;
    switch (message->op) {
    case obs::Hello:
        parts_.transport.send(obs::identify(message->data, settings_.password));
        return;
    case obs::Identified:
        identified_ = true;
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
    if (!settings_.use)
        return;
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
    const auto refused = [&](const QString& what) {
        reportOnce(what + QString::number(code),
                   QStringLiteral("OBS refused to %1 \"%2\": %3 %4").arg(what, settings_.textSource).arg(code).arg(comment));
    };
    switch (asked) {
    case Asked::Version:
        obsVersion_ = data.value(u"obsVersion").toString();
        inputKind_ = obs::textInputKind(data.value(u"platform").toString());
        retryMs_ = 0;
        setStatus(ObsLinkStatus::Connected);
        break;
    case Asked::Text:
        if (!ok && code == obs::kResourceNotFound) {
            ask(Asked::Scene, QStringLiteral("GetCurrentProgramScene"));
            return;
        }
        if (!ok)
            refused(QStringLiteral("set the text of"));
        inObs_ = sending_;  // taken, or refused for good: not sent again until it changes
        break;
    case Asked::Scene:
        if (!ok) {
            refused(QStringLiteral("find the scene for"));
            inObs_ = sending_;
            break;
        }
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
            if (statusChanged_)
                statusChanged_();
        } else {
            refused(QStringLiteral("create"));
        }
        inObs_ = sending_;
        break;
    case Asked::Nothing:
        return;
    }
    sendNewest();
}

void ObsLink::sendNewest()
{
    if (!identified_ || inFlight_ != Asked::Nothing || status_ != ObsLinkStatus::Connected || !newest_
        || newest_ == inObs_)
        return;
    // The look goes only when it changed since OBS last took one.
    const bool lookChanged = newest_->look && (!inObs_ || inObs_->look != newest_->look);
    sending_ = newest_;
    ask(Asked::Text, QStringLiteral("SetInputSettings"),
        {{"inputName", settings_.textSource},
         {"inputSettings", obs::textSettings(inputKind_, newest_->text,
                                             lookChanged ? newest_->look : std::nullopt)},
         {"overlay", true}});
}

void ObsLink::ask(Asked asked, const QString& type, const QJsonObject& data)
{
    inFlight_ = asked;
    ++nextId_;
    parts_.transport.send(obs::request(type, QStringLiteral("qc-%1").arg(nextId_), data));
    answerDeadline_->setEnabled(true);
}

void ObsLink::retryLater()
{
    retryMs_ = retryMs_ == 0 ? kFirstRetryMs : std::min(retryMs_ * 2, kLongestRetryMs);
    retry_ = parts_.timers.create(retryMs_, [this] {
        retry_->setEnabled(false);
        connectNow();
    });
    retry_->setEnabled(true);
}

void ObsLink::setStatus(ObsLinkStatus status)
{
    if (status == status_)
        return;
    status_ = status;
    if (statusChanged_)
        statusChanged_();
}

void ObsLink::reportOnce(const QString& kind, const QString& line)
{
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
