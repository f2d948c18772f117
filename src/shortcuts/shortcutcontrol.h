#pragma once

#include "platform/globalshortcuts.h"
#include "shortcuts/shortcutsettings.h"

#include <QSet>

#include <functional>

namespace qc {

class MessageBox;
class PresentationStateTracker;
class TextFiles;

// The global shortcuts' switch: the keys the settings file holds, bound from the start for
// the program's life and put in force again when the operator changes them; a press steps
// the show as the controller would while a presentation runs, and does nothing otherwise.
// Keys another program holds are told once on the terminal and in the dialog.
class ShortcutControl {
public:
    struct Parts {
        TextFiles& files;
        MessageBox& messages;  // a choice that could not be kept, told in the dialog's moment
        GlobalShortcuts& shortcuts;
        StepOperator& steps;
        const PresentationStateTracker& state;
        std::function<void(const QString& line)> report;
    };

    explicit ShortcutControl(Parts parts);

    void start(const QString& settingsPath);
    // The operator's choice: written to the settings file (a file that cannot be written is
    // told, and the keys hold for this run) and bound at once.
    void apply(const ShortcutSettings& chosen);

    const ShortcutSettings& settings() const { return settings_; }
    ShortcutWay way() const { return parts_.shortcuts.way(); }
    // How action `index` (of shortcutActions()) stands, as one line of the dialog.
    QString statusText(int index) const;
    // Told after every change of a status.
    void setStatusHandler(std::function<void()> changed) { statusChanged_ = std::move(changed); }

private:
    void bindAll();
    void outcomesChanged();

    Parts parts_;
    QString settingsPath_;
    ShortcutSettings settings_;
    QSet<QString> reportedTaken_;
    std::function<void()> statusChanged_;
};

// Which way the shortcuts go, as the dialog tells it.
QString shortcutWayText(ShortcutWay way);

} // namespace qc
