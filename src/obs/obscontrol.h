#pragma once

#include "obs/obssettings.h"
#include "obs/stepfiles.h"
#include "subdisplay/subdisplayoutputs.h"

#include <functional>
#include <optional>

namespace qc {

class MessageBox;
class ObsLink;
class PresentationStateTracker;
class TextFiles;

// OBS's switch: what its settings file and the command line ask for at start-up, and the
// operator's later choices, each kept and put in force at once; the presentation's every
// change goes to the link, and to the step files where a folder is set for them; so do the
// sub displays, at every step and whenever one opens, shows, hides or closes.
class ObsControl {
public:
    struct Parts {
        TextFiles& files;
        MessageBox& messages;  // a choice that could not be kept, told in the dialog's moment
        ObsLink& link;
        PresentationStateTracker& state;
        std::function<SubDisplayOutputs()> subDisplays;
        std::function<void(const QString& line)> report;
    };

    explicit ObsControl(Parts parts);
    ~ObsControl();
    ObsControl(const ObsControl&) = delete;
    ObsControl& operator=(const ObsControl&) = delete;

    // `asked`: "--obs" on the command line, with the address it names; for this run alone.
    void start(const QString& settingsPath, const std::optional<std::optional<ObsAddress>>& asked);
    // The operator's choice: written to the settings file (a file that cannot be written is
    // told, and the choice holds for this run) and in force at once; the same as in force, it
    // changes nothing (a run's "--obs" is not made the file's).
    void apply(const ObsSettings& chosen);

    const ObsSettings& settings() const { return settings_; }

    // A sub display opened, showed, hid or closed.
    void subDisplaysChanged();

private:
    void putInForce();

    Parts parts_;
    std::size_t changeHandler_ = 0;
    StepFiles stepFiles_;
    QString settingsPath_;
    ObsSettings settings_;
};

} // namespace qc
