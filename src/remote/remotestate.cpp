#include "remote/remotestate.h"

#include "platform/linebreaks.h"
#include "presentation/lookreporter.h"
#include "presentation/stepscanner.h"
#include "script/script.h"
#include "settings/settings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace qc {

QByteArray stateJson(const RemoteState& state)
{
    const QJsonObject look{{"font", state.look.fontName},
                           {"size", state.look.fontSize},
                           {"bold", state.look.bold},
                           {"italic", state.look.italic},
                           {"foreColor", QStringLiteral("#") + state.look.foreColor},
                           {"backColor", QStringLiteral("#") + state.look.backColor}};
    const QJsonObject object{{"pointer", state.pointer},
                             {"lines", state.lines},
                             {"step", state.step},
                             {"steps", state.steps},
                             {"title", state.title},
                             {"display", state.display},
                             {"clipboard", state.clipboard ? QJsonValue(*state.clipboard) : QJsonValue()},
                             {"running", state.running},
                             {"look", look}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

RemoteStateTracker::RemoteStateTracker(const Script& script, const Settings& settings, const DisplayLook& runLook)
    : script_(script), settings_(settings), runLook_(runLook)
{
}

RemoteState RemoteStateTracker::state() const
{
    const ScriptContent& content = script_.content();
    const int step = int(std::upper_bound(stepStarts_.begin(), stepStarts_.end(), pointer_) - stepStarts_.begin());
    return {pointer_, content.lineCount(), step, int(stepStarts_.size()), content.title, display_, clipboard_,
            running_, running_ ? runLook_ : settingsLook(settings_)};
}

void RemoteStateTracker::runStarted()
{
    running_ = true;
    pointer_ = 0;
    stepStarts_ = stepStarts(script_.content(), settings_.integer(SettingKey::ShowTxtBreak));
    display_ = desktopLineBreaks(script_.content().header);
    tell();
}

void RemoteStateTracker::runEnded()
{
    running_ = false;
    pointer_ = 0;
    stepStarts_.clear();
    display_.clear();
    tell();
}

void RemoteStateTracker::stepTaken(const StepReport& report)
{
    pointer_ = report.pointer;
    display_ = desktopLineBreaks(report.displayText);
    if (report.clipboardText)
        clipboard_ = desktopLineBreaks(*report.clipboardText);
    tell();
}

// A look changes only within a step or a run's start, which tell once they are done.
void RemoteStateTracker::lookChanged(const DisplayLook& /*look*/) {}

void RemoteStateTracker::tell()
{
    if (changed_)
        changed_();
}

} // namespace qc
