#pragma once

#include "obs/obssettings.h"
#include "obs/obstransport.h"
#include "presentation/stepobserver.h"
#include "subdisplay/subdisplayoutputs.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qc {

class Timer;
class Timers;
struct PresentationState;

// Where the link to OBS stands, as the operator is told.
enum class ObsLinkStatus { Off, Connecting, Connected, NotReachable, WrongPassword };

// Quillcast's text in OBS: the display window's text, and its look where asked, goes to one
// text input of OBS at every step, through obs-websocket. Nothing waits on OBS: a step only
// notes the newest text, which is sent once the answer to the one before is in, so a slow or
// hung OBS never holds the show and never gets more than the newest text. A lost connection
// is tried again after a growing pause (at most 10 s), and the newest text goes at once when
// it is back; a wrong password is told once and not tried again. An input that is not there is
// made, as FreeType 2 text (GDI+ on Windows) in the scene on air; nothing of the user's is
// ever moved or deleted. The sub displays go to the inputs the settings name for them (their
// text, their picture file, and whether their scene items show in the scene on air), after
// the display's text, each only when it changed.
class ObsLink {
public:
    struct Parts {
        ObsTransport& transport;
        Timers& timers;
        // A line for the operator's terminal: what went wrong, each kind told once.
        std::function<void(const QString& line)> report;
    };

    explicit ObsLink(Parts parts);
    ~ObsLink();

    // Connects as the settings say (when they ask for it), afresh.
    void start(const ObsSettings& settings);
    void stop();
    // The newest state of the presentation, sent when the link can.
    void show(const PresentationState& state);
    // The newest state of the sub displays, likewise.
    void showSubDisplays(const SubDisplayOutputs& outputs);

    ObsLinkStatus status() const { return status_; }
    QString obsVersion() const { return obsVersion_; }
    bool inputCreated() const { return inputCreated_; }
    // Told after every change of the status.
    void setStatusHandler(std::function<void()> changed) { statusChanged_ = std::move(changed); }

private:
    struct Text {
        QString text;
        std::optional<DisplayLook> look;
        bool operator==(const Text&) const = default;
    };
    // One thing a sub display asks of one of its inputs.
    struct Wish {
        enum class Kind { Text, Picture, Shown } kind;
        QString input;
        QString value;  // the text, the picture file, or "1"/"0"
        QString key() const { return QString::number(int(kind)) + u'\n' + input; }
    };
    enum class Asked { Nothing, Version, Text, Scene, Create, SubInput, ItemScene, ItemId, ItemShown };

    void connectNow();
    void received(const QByteArray& bytes);
    void closed(int closeCode);
    void answered(Asked asked, bool ok, int code, const QString& comment, const QJsonObject& data);
    void sendNewest();
    std::optional<Wish> nextWish() const;
    void sendWish(const Wish& wish);
    void wishAnswered(Asked asked, bool ok, int code, const QString& comment, const QJsonObject& data);
    void refused(const QString& what, const QString& input, int code, const QString& comment);
    void ask(Asked asked, const QString& type, const QJsonObject& data = {});
    void retryLater();
    void setStatus(ObsLinkStatus status);
    void reportOnce(const QString& kind, const QString& line);

    Parts parts_;
    ObsSettings settings_;
    ObsLinkStatus status_ = ObsLinkStatus::Off;
    bool identified_ = false;
    QString obsVersion_;
    QString inputKind_;
    bool inputCreated_ = false;

    std::optional<Text> newest_;    // what OBS should show
    std::optional<Text> inObs_;     // what it was last told and took
    Asked inFlight_ = Asked::Nothing;
    std::optional<Text> sending_;
    std::vector<Wish> wishes_;             // what OBS should hold for the sub displays
    QHash<QString, QString> wishesInObs_;  // by key: what it was last told and took
    std::optional<Wish> wishSending_;
    QString itemScene_;
    int nextId_ = 0;
    int retryMs_ = 0;

    std::unique_ptr<Timer> retry_;
    std::unique_ptr<Timer> answerDeadline_;
    QSet<QString> reported_;
    std::function<void()> statusChanged_;
};

// The status as one line of the OBS dialog.
QString obsStatusText(ObsLinkStatus status, const QString& obsVersion, bool inputCreated);

} // namespace qc
