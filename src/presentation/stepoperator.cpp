/*
 * Names the operator's stepping actions for callers outside the controller and carries out an
 * action by its name or its kind. kNames is the one table both lookups search, so a name
 * round-trips through stepActionName and stepActionOfName. performNamedAction checks a request in
 * a fixed order, a known name, then a running presentation, then a line number for a jump, before
 * handing it to StepOperator::perform, which calls the virtual method for that kind.
 */
#include "presentation/stepoperator.h"

#include <array>

namespace qc {

namespace {

constexpr std::array<std::pair<StepAction, const char*>, 7> kNames{{
    {StepAction::Next, "next"},
    {StepAction::NextWithoutClipboard, "nextoff"},
    {StepAction::Back, "back"},
    {StepAction::BackWithoutClipboard, "backoff"},
    {StepAction::Top, "top"},
    {StepAction::Bottom, "bottom"},
    {StepAction::Jump, "jump"},
}};

} // namespace

QLatin1String stepActionName(StepAction action)
{
    for (const auto& [named, name] : kNames) {
        if (named == action)
            return QLatin1String(name);
    }
    // An action missing from the table gives an empty name.
    return {};
}

std::optional<StepAction> stepActionOfName(QStringView name)
{
    // Names match exactly, case included: "Next" is not found.
    for (const auto& [action, actionName] : kNames) {
        if (name == QLatin1String(actionName))
            return action;
    }
    return std::nullopt;
}

bool isOnSimpleController(StepAction action)
{
    return action == StepAction::Next || action == StepAction::Back || action == StepAction::Top;
}

void StepOperator::perform(StepAction action, const QString& lineNumber)
{
    switch (action) {
    case StepAction::Next: next(); break;
    case StepAction::NextWithoutClipboard: nextWithoutClipboard(); break;
    case StepAction::Back: back(); break;
    case StepAction::BackWithoutClipboard: backWithoutClipboard(); break;
    case StepAction::Top: top(); break;
    case StepAction::Bottom: bottom(); break;
    case StepAction::Jump: jump(lineNumber); break;
    }
}

ActionRefusal performNamedAction(StepOperator& steps, bool running, QStringView name, QStringView lineNumber)
{
    const std::optional<StepAction> action = stepActionOfName(name);
    if (!action)
        return ActionRefusal::NoSuchAction;
    if (!running)
        return ActionRefusal::NotRunning;
    // Trimmed first, so " 12 " counts as a number; toInt only checks a jump's text, and the
    // trimmed text itself is what is passed on, while other actions pass it unchecked.
    const QString line = lineNumber.trimmed().toString();
    if (*action == StepAction::Jump) {
        bool number = false;
        line.toInt(&number);
        if (!number)
            return ActionRefusal::NoLineNumber;
    }
    steps.perform(*action, line);
    return ActionRefusal::None;
}

QString actionRefusalText(ActionRefusal refusal)
{
    switch (refusal) {
    case ActionRefusal::None: return {};
    case ActionRefusal::NoSuchAction: return QStringLiteral("no such action");
    case ActionRefusal::NotRunning: return QStringLiteral("no presentation is running");
    case ActionRefusal::NoLineNumber: return QStringLiteral("a line number is needed");
    }
    return {};
}

} // namespace qc
