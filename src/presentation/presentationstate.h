#pragma once

#include "presentation/stepobserver.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qc {

class Script;
class Settings;

// The presentation as the operator sees it, for whatever shows it elsewhere (the remote
// control's pages, OBS).
struct PresentationState {
    int pointer = 0;
    int lines = 0;
    int step = 0;                    // the steps begun by the pointer: 0 before the first
    int steps = 0;
    QString title;
    QString display;                 // line breaks as "\n"
    QString upcoming;                // what Next would show, line breaks as "\n"
    std::optional<QString> clipboard; // the last text put on the clipboard
    bool running = false;
    qint64 runMs = 0;                 // since the run began; 0 between runs
    DisplayLook look;
};

// Follows the presentation and keeps its state; tells each change handler once after every
// step (with the look it changed), run start and run end. Between runs the display shows
// nothing, and the look is the one the next run opens with.
class PresentationStateTracker : public StepObserver {
public:
    // `upcoming`: what Next would show now (CR LF line breaks), asked while a run goes on;
    // `steadyMs`: a clock in milliseconds that never goes back, for the run's time.
    PresentationStateTracker(const Script& script, const Settings& settings, const DisplayLook& runLook,
                             std::function<QString()> upcoming = {}, std::function<qint64()> steadyMs = {});

    PresentationState state() const;
    // The handler's number, for removing it when its owner goes.
    std::size_t addChangeHandler(std::function<void()> changed)
    {
        changed_.push_back(std::move(changed));
        return changed_.size() - 1;
    }
    void removeChangeHandler(std::size_t number) { changed_.at(number) = nullptr; }

    void runStarted() override;
    void runEnded() override;
    void stepTaken(const StepReport& report) override;
    void lookChanged(const DisplayLook& look) override;

private:
    void tell();

    const Script& script_;
    const Settings& settings_;
    const DisplayLook& runLook_;
    std::function<QString()> upcoming_;
    std::function<qint64()> steadyMs_;
    qint64 runStartMs_ = 0;
    std::vector<std::function<void()>> changed_;
    bool running_ = false;
    int pointer_ = 0;
    std::vector<int> stepStarts_;    // of the run, as Next reads its steps
    QString display_;
    std::optional<QString> clipboard_;
};

} // namespace qc
