#pragma once

#include <QByteArray>
#include <QString>

namespace qc {

class PresentationStateTracker;
class StepOperator;

// The longest request a local action may be: an action's name and a line number.
inline constexpr qsizetype kMostLocalActionBytes = 64;

// The socket through which "quillcast --next" and the others reach the program running for
// a program folder: one per folder, in the user's own runtime folder.
QString localActionSocketPath(const QString& runtimeFolder, const QString& programFolder);

// The request a command-line action sends ("next", "jump 12", "state").
QByteArray localActionRequest(const QString& action, const QString& lineNumber = {});

// The actions another process of this user asks of the running program, each the
// controller's own: the request is one line, the answer one line of JSON, the state after
// the action as the remote control tells it, or {"error": ...} when it was not done.
class LocalActions {
public:
    struct Parts {
        StepOperator& steps;
        const PresentationStateTracker& state;
    };

    explicit LocalActions(Parts parts) : parts_(parts) {}

    QByteArray answer(const QByteArray& request) const;

private:
    Parts parts_;
};

// What the asking process makes of the answer: the line for its standard output (done), or
// the line for its standard error (not done).
struct LocalActionOutcome {
    bool done = false;
    QString line;
};
LocalActionOutcome localActionOutcome(const QByteArray& answer);

} // namespace qc
