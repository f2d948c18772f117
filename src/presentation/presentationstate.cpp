/*
 * Keeps a snapshot of the presentation for outside viewers by following run start, steps and run
 * end as a StepObserver, then calling every registered change handler. runStarted resets the
 * pointer and computes the step table that state() later searches. stepTaken copies the pointer,
 * display and clipboard from each report, and runEnded clears all of these but the clipboard.
 * Texts are stored after desktopLineBreaks. The upcoming text and run time are asked from the
 * injected callbacks only while a run goes on, and only when state() is called.
 */
#include "presentation/presentationstate.h"

#include "platform/linebreaks.h"
#include "presentation/lookreporter.h"
#include "presentation/stepscanner.h"
#include "script/script.h"
#include "settings/settings.h"

#include <algorithm>

namespace qc {

PresentationStateTracker::PresentationStateTracker(const Script& script, const Settings& settings,
                                                   const DisplayLook& runLook, std::function<QString()> upcoming,
                                                   std::function<qint64()> steadyMs)
    : script_(script), settings_(settings), runLook_(runLook), upcoming_(std::move(upcoming)),
      steadyMs_(std::move(steadyMs))
{
}

PresentationState PresentationStateTracker::state() const
{
    const ScriptContent& content = script_.content();
    // upper_bound counts the step starts at or before the pointer: with starts {1, 4, 9} and
    // pointer 4, two steps have begun; pointer 0 gives 0.
    const int step = int(std::upper_bound(stepStarts_.begin(), stepStarts_.end(), pointer_) - stepStarts_.begin());
    const QString upcoming = running_ && upcoming_ ? desktopLineBreaks(upcoming_()) : QString();
    const qint64 runMs = running_ && steadyMs_ ? steadyMs_() - runStartMs_ : 0;
    return {pointer_, content.lineCount(), step, int(stepStarts_.size()), content.title, display_, upcoming,
            clipboard_, running_, runMs, running_ ? runLook_ : settingsLook(settings_)};
}

void PresentationStateTracker::runStarted()
{
    running_ = true;
    runStartMs_ = steadyMs_ ? steadyMs_() : 0;
    pointer_ = 0;
    stepStarts_ = stepStarts(script_.content(), settings_.integer(SettingKey::ShowTxtBreak));
    display_ = desktopLineBreaks(script_.content().header);
    tell();
}

void PresentationStateTracker::runEnded()
{
    running_ = false;
    pointer_ = 0;
    stepStarts_.clear();
    display_.clear();
    tell();
}

void PresentationStateTracker::stepTaken(const StepReport& report)
{
    pointer_ = report.pointer;
    display_ = desktopLineBreaks(report.displayText);
    // A step that put nothing on the clipboard leaves the last clipboard text in place.
    if (report.clipboardText)
        clipboard_ = desktopLineBreaks(*report.clipboardText);
    tell();
}

// A look changes only within a step or a run's start, which tell once they are done.
void PresentationStateTracker::lookChanged(const DisplayLook& /*look*/) {}

void PresentationStateTracker::tell()
{
    for (const auto& changed : changed_) {
        // Removed handlers stay as null entries so the other handlers' numbers remain valid; they
        // are skipped here.
        if (changed)
            changed();
    }
}

} // namespace qc
