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
    return {};
}

std::optional<StepAction> stepActionOfName(QStringView name)
{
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

} // namespace qc
