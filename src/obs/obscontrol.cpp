/*
 * Ties the OBS settings to the link and the step files. `start` reads the settings file and lays
 * the command line's request over it. `apply` writes and keeps an operator's choice. Both end in
 * `putInForce`, which restarts the link and pushes the current presentation and sub displays at
 * once. From construction to destruction, a change handler on the presentation tracker passes each
 * change to the link and the step files.
 */
#include "obs/obscontrol.h"

#include "obs/obslink.h"
#include "platform/messagebox.h"
#include "platform/textfiles.h"
#include "settings/settingsfile.h"
#include "presentation/presentationstate.h"

namespace qc {

ObsControl::ObsControl(Parts parts) : parts_(parts), stepFiles_(parts.files, parts.report)
{
    // The handler captures `this`, so the destructor must remove it before the members are gone.
    changeHandler_ = parts_.state.addChangeHandler([this] {
        // Off and without step files (the usual case), a step costs nothing here.
        if (!settings_.use && settings_.textFolder.isEmpty())
            return;
        const PresentationState state = parts_.state.state();
        parts_.link.show(state);
        parts_.link.showSubDisplays(parts_.subDisplays());
        stepFiles_.write(state);
    });
}

ObsControl::~ObsControl()
{
    parts_.state.removeChangeHandler(changeHandler_);
}

void ObsControl::subDisplaysChanged()
{
    if (settings_.use)
        parts_.link.showSubDisplays(parts_.subDisplays());
}

void ObsControl::putInForce()
{
    parts_.link.start(settings_);
    stepFiles_.setFolder(settings_.textFolder);
    const PresentationState state = parts_.state.state();
    parts_.link.show(state);
    parts_.link.showSubDisplays(parts_.subDisplays());
    stepFiles_.write(state);
}

void ObsControl::start(const QString& settingsPath, const std::optional<std::optional<ObsAddress>>& asked)
{
    settingsPath_ = settingsPath;
    parts_.files.removeUnfinishedSaves(settingsPath);  // it may hold the password
    settings_ = readObsSettings(parts_.files, settingsPath);
    // An outer value holding an empty inner one keeps the file's address. For example, plain
    // "--obs" only switches use on, for this run.
    if (asked) {
        settings_.use = true;
        settings_.address = asked->value_or(settings_.address);
    }
    putInForce();
}

void ObsControl::apply(const ObsSettings& chosen)
{
    if (chosen == settings_)
        return;
    if (!writeObsSettings(parts_.files, settingsPath_, chosen))
        parts_.messages.show(kSettingsWriteErrorMessage + u'\n' + settingsPath_, kObsMessageTitle);
    settings_ = chosen;
    putInForce();
}

} // namespace qc
