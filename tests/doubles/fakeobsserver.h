/*
 * Plays OBS's WebSocket side for the link: open queues a Hello, an Identify is checked against the
 * password and then answered or dropped, and each Request is logged and answered from the fields
 * that model inputs and scenes. Nothing reaches the link's handlers straight from open or send;
 * news is queued by later and runs only in deliver, so a test chooses when the link hears it. drop
 * and close empty the queue, so news queued before a disconnect is lost. connected_ is checked by
 * tell when the news runs, so a queued message that runs after a disconnect is not passed on.
 */
#pragma once

#include "obs/obsprotocol.h"
#include "obs/obstransport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>

namespace qc::test {

// OBS with its WebSocket server, as the link's transport reaches it: the handshake (with a
// password when one is set), and the requests the link makes on a small model of OBS's inputs
// and scenes. What it tells the link waits in a queue until `deliver`, as a socket's news
// waits for the event loop.
class FakeObsServer : public ObsTransport {
public:
    // Whether OBS runs and listens; the password it asks for ("" asks for none).
    bool running = true;
    // Checked on Identify against the authentication that obs::authentication makes from it, kSalt
    // and kChallenge.
    QString password;
    QString platform = QStringLiteral("linux");
    bool answers = true;  // a hung OBS takes requests and never answers
    QString programScene = QStringLiteral("Scene");
    QMap<QString, QJsonObject> inputs;                 // name → settings
    QMap<QString, QString> inputScenes;                // name → the scene it was made in
    QMap<QString, QStringList> sceneItems;             // scene → its sources; item ids count from 1
    QMap<QString, bool> itemShown;                     // "scene/source" → whether it shows
    QStringList requests;                              // the types, in order
    QList<QJsonObject> requestData;
    QStringList opened;                                // the addresses
    // Counts every Identify, whether its proof holds or not.
    int identifies = 0;

    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }

    void open(const QString& url) override
    {
        opened << url;
        // Cleared first, so a Hello still queued from an earlier open is not passed on if OBS is
        // not running now.
        connected_ = false;
        if (!running) {
            // With OBS not running, the link only hears closed with code 0, and only once deliver
            // runs.
            later([this] { handlers_.closed(0); });
            return;
        }
        connected_ = true;
        later([this] {
            QJsonObject hello{{"obsWebSocketVersion", "5.1.0"}, {"rpcVersion", 1}};
            // With a password, the Hello carries the challenge and salt the link must use to
            // answer in Identify.
            if (!password.isEmpty())
                hello.insert(u"authentication", QJsonObject{{"challenge", kChallenge}, {"salt", kSalt}});
            tell(obs::Hello, hello);
        });
    }

    void send(const QByteArray& text) override
    {
        // Before a connection, or after a drop or close, anything sent is ignored and never
        // answered.
        if (!connected_)
            return;
        const std::optional<obs::Message> message = obs::messageOf(text);
        // Text that obs::messageOf cannot parse is dropped without an answer.
        if (!message)
            return;
        if (message->op == obs::Identify) {
            ++identifies;
            // An empty password accepts any Identify; otherwise the authentication field must
            // match what obs::authentication makes from the password, kSalt and kChallenge.
            const bool proved = password.isEmpty()
                                || message->data.value(u"authentication").toString()
                                       == obs::authentication(password, kSalt, kChallenge);
            if (!proved) {
                // A wrong proof ends the connection with the authentication-failed code instead of
                // answering Identified.
                drop(obs::kAuthenticationFailed);
                return;
            }
            later([this] { tell(obs::Identified, {{"negotiatedRpcVersion", 1}}); });
            return;
        }
        // Any op other than Identify and Request is ignored.
        if (message->op == obs::Request)
            take(message->data);
    }

    void close() override
    {
        // Closing from the link's side tells it nothing, unlike drop, and throws away undelivered
        // news.
        connected_ = false;
        pending_.clear();
    }

    // OBS quits (or crashes): the link is told its connection ended.
    void quit()
    {
        running = false;
        // 1001 is WebSocket's going-away close code, which the link sees on the next deliver.
        drop(1001);
    }

    // Everything waiting, in order, including what it brings about.
    void deliver()
    {
        // Each item is popped before it runs, so news it causes, such as the answer to a request
        // the link sends while handling a message, is taken in the same loop.
        while (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
    }

    QString textOf(const QString& input) const { return inputs.value(input).value(u"text").toString(); }

    static inline const QString kChallenge = QStringLiteral("+IxH4CnCiqpX1rM9scsNynZzbOe4KhDeYcTNS3PDaeY=");
    static inline const QString kSalt = QStringLiteral("lM1GncleQOaCu9lT1yeUZhFYnqhsLLP1G5lAGo3ixaI=");

private:
    void later(std::function<void()> news) { pending_.push_back(std::move(news)); }

    void drop(int code)
    {
        // The queue is emptied before closed is queued, so the link hears the close and nothing
        // that was waiting.
        connected_ = false;
        pending_.clear();
        later([this, code] { handlers_.closed(code); });
    }

    void tell(int op, const QJsonObject& data)
    {
        // This runs at delivery; if the connection ended after the message was queued, it is not
        // passed on.
        if (connected_)
            handlers_.received(QJsonDocument(QJsonObject{{"op", op}, {"d", data}}).toJson(QJsonDocument::Compact));
    }

    void take(const QJsonObject& request)
    {
        const QString type = request.value(u"requestType").toString();
        const QJsonObject data = request.value(u"requestData").toObject();
        // Logged before the answers check, so a hung OBS still records every request.
        requests << type;
        requestData << data;
        if (!answers)
            return;
        // Success unless one of the branches below replaces it with a failure.
        QJsonObject status{{"result", true}, {"code", 100}};
        QJsonObject response;
        const QString input = data.value(u"inputName").toString();
        if (type == u"GetVersion") {
            response = {{"obsVersion", "29.0.2"}, {"obsWebSocketVersion", "5.1.0"}, {"platform", platform}};
        } else if (type == u"SetInputSettings") {
            // SetInputSettings merges the given keys into an existing input's settings, keeping
            // the others; an unknown input name fails with resource-not-found.
            if (!inputs.contains(input)) {
                status = {{"result", false}, {"code", obs::kResourceNotFound}, {"comment", "No source was found."}};
            } else {
                QJsonObject settings = inputs.value(input);
                const QJsonObject given = data.value(u"inputSettings").toObject();
                for (auto it = given.begin(); it != given.end(); ++it)
                    settings.insert(it.key(), it.value());
                inputs.insert(input, settings);
            }
        } else if (type == u"GetCurrentProgramScene") {
            response = {{"currentProgramSceneName", programScene}};
        } else if (type == u"CreateInput") {
            // CreateInput succeeds only in the current program scene; the input is appended to
            // that scene's items, so its id is its position plus one, as 1 for the first input of
            // an empty scene.
            if (programScene.isEmpty() || data.value(u"sceneName").toString() != programScene) {
                status = {{"result", false}, {"code", obs::kResourceNotFound}, {"comment", "No scene was found."}};
            } else {
                inputs.insert(input, data.value(u"inputSettings").toObject());
                inputScenes.insert(input, data.value(u"sceneName").toString());
                sceneItems[programScene] << input;
            }
        } else if (type == u"GetSceneItemId") {
            // A missing scene gives an empty list and so -1; the second source of a scene gets id
            // 2.
            const qsizetype at = sceneItems.value(data.value(u"sceneName").toString())
                                     .indexOf(data.value(u"sourceName").toString());
            if (at < 0)
                status = {{"result", false}, {"code", obs::kResourceNotFound}, {"comment", "No scene items were found."}};
            else
                response = {{"sceneItemId", int(at) + 1}};
        } else if (type == u"SetSceneItemEnabled") {
            const QString scene = data.value(u"sceneName").toString();
            // The id is turned back into a position; value gives an empty string for a position
            // out of range, which is reported as not found.
            const QString source = sceneItems.value(scene).value(data.value(u"sceneItemId").toInt() - 1);
            if (source.isEmpty())
                status = {{"result", false}, {"code", obs::kResourceNotFound}, {"comment", "No scene item was found."}};
            else
                itemShown.insert(scene + u'/' + source, data.value(u"sceneItemEnabled").toBool());
        } else {
            // Any other request type fails with code 204.
            status = {{"result", false}, {"code", 204}, {"comment", "Unknown request type."}};
        }
        // The answer carries the request's id so the link can match it, and reaches the link only
        // on deliver and only while still connected.
        later([this, type, id = request.value(u"requestId").toString(), status, response] {
            tell(obs::RequestResponse, {{"requestType", type}, {"requestId", id}, {"requestStatus", status},
                                        {"responseData", response}});
        });
    }

    Handlers handlers_;
    bool connected_ = false;
    std::deque<std::function<void()>> pending_;
};

} // namespace qc::test
