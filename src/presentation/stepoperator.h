#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>

namespace qc {

// The operator's stepping actions, whoever asks for them: the controller's buttons and keys,
// the preview's actions, the remote control; and what the observers are told was done.
enum class StepAction { Next, NextWithoutClipboard, Back, BackWithoutClipboard, Top, Bottom, Jump };

// The name an action is asked for by where it is typed ("next", "nextoff", "jump", ...).
QLatin1String stepActionName(StepAction action);
std::optional<StepAction> stepActionOfName(QStringView name);

// The actions the simple controller offers: it has no Bottom, no Off buttons and no jump box.
bool isOnSimpleController(StepAction action);

// Carries the operator's stepping actions out.
class StepOperator {
public:
    virtual ~StepOperator() = default;
    virtual void next() = 0;
    virtual void nextWithoutClipboard() = 0;
    virtual void back() = 0;
    virtual void backWithoutClipboard() = 0;
    virtual void top() = 0;
    virtual void bottom() = 0;
    // As if the line number were typed into the jump box before Next.
    virtual void jump(const QString& lineNumber) = 0;

    // The action by its kind; `lineNumber` is what a jump types into the jump box.
    void perform(StepAction action, const QString& lineNumber = {});
};

// Why an action asked by its name from outside the controller (the remote control, the
// command line) was not done.
enum class ActionRefusal { None, NoSuchAction, NotRunning, NoLineNumber };

// The action named ("next", "jump" with "12", ...) as the controller does it, while a
// presentation runs; a jump needs a line number.
ActionRefusal performNamedAction(StepOperator& steps, bool running, QStringView name, QStringView lineNumber);
// The refusal as its one line ("" for None).
QString actionRefusalText(ActionRefusal refusal);

} // namespace qc
