/*
 * Carries out the operator's stepping actions during a run: it finds each step's lines, shows its
 * text, puts its clip text on the clipboard and applies the commands the step staged. A forward
 * move runs takeJumpRequest, collectStep, showStepResult, leaveScriptIfOutside and
 * applyStagedCommands in that order. Back looks up the previous start in the step table built at
 * startRun and scans again from there. stepPointer_ is the line the controller shows, and
 * scanCursor_ is where the next scan begins. controller_ is set by startRun and cleared by endRun,
 * and calls outside a run skip the controller. Each action ends by reporting the pointer, the
 * shown text and any copied text.
 */
#include "presentation/steppingengine.h"

#include "platform/timers.h"
#include "presentation/steppingports.h"
#include "presentation/stepscanner.h"
#include "windows/presentationwindows.h"
#include "script/cliptokens.h"
#include "script/numbers.h"
#include "script/script.h"
#include "settings/settings.h"

#include <algorithm>
#include <utility>

namespace qc {

namespace {

// With two ticks of 250 ms, a second press is refused for about 500 ms after the accepted one.
constexpr int kButtonWaitMs = 250;
constexpr int kButtonWaitTicks = 2;

} // namespace

SteppingEngine::SteppingEngine(const Script& script, const Settings& settings, ClipTokens& tokens,
                               LineCommands& lineCommands, SteppingPorts ports, Timers& timers)
    : script_(script),
      settings_(settings),
      tokens_(tokens),
      lineCommands_(lineCommands),
      ports_(std::move(ports)),
      buttonWaitTimer_(timers.create(kButtonWaitMs, [this] { tickButtonWait(); }))
{
}

SteppingEngine::~SteppingEngine() = default;

int SteppingEngine::lineCount() const
{
    return script_.content().lineCount();
}

void SteppingEngine::startRun(StepController& controller)
{
    controller_ = &controller;
    buttonWaitCount_ = 0;
    stepDisplayText_.clear();
    stepPointer_ = 0;
    scanCursor_ = 0;
    jumpRequest_.reset();
    shownText_ = script_.content().header;  // what the display window opens with
    controller.showTotal(lineCount());
    // Read again at each run start; a value above 0 means steps go to the clipboard.
    clipSwitch_ = settings_.integer(SettingKey::ShowTxtClip);
    controller.showClipSwitch(clipSwitch_);
    // Rebuilt at each run start from the current script and break setting, for stepBack to search.
    buildStepHistory();
    ports_.observer.runStarted();
}

void SteppingEngine::applyClipSwitch(int value)
{
    clipSwitch_ = value;
    if (controller_)
        controller_->showClipSwitch(value);
}

void SteppingEngine::endRun()
{
    controller_ = nullptr;
    ports_.observer.runEnded();
}

// A second Next or Back within two ticks of the accepted one is refused while steps go to the
// clipboard, so that a double press does not skip a step on air.
bool SteppingEngine::acceptButtonWait()
{
    if (clipSwitch_ <= 0)
        return true;
    if (buttonWaitCount_ > 0)
        return false;
    buttonWaitCount_ = kButtonWaitTicks;
    buttonWaitTimer_->setEnabled(true);
    return true;
}

void SteppingEngine::tickButtonWait()
{
    if (buttonWaitCount_ >= 1)
        --buttonWaitCount_;
    // The timer stops itself at 0, so it does not tick between presses.
    if (buttonWaitCount_ <= 0)
        buttonWaitTimer_->setEnabled(false);
}

void SteppingEngine::takeJumpRequest()
{
    QString text;
    // A number from jump() comes before the jump box and is emptied here, so the next Next reads
    // the box again.
    if (jumpRequest_)
        text = *std::exchange(jumpRequest_, std::nullopt);
    else if (controller_ && controller_->hasJumpBox())
        text = controller_->jumpText();
    if (text.isEmpty())
        return;
    const double number = numberOfText(text);
    // Beyond any line number: the nearest end.
    const int target = toInt16(number).value_or(number < 0 ? 0 : lineCount() + 1);
    // With 10 lines, "4" sets scanCursor_ to 3, one below the target, as stepBack does for a step
    // start; 0 or below sets -1, which collectStep reads as a jump before the first line.
    if (target >= 1 && target <= lineCount()) {
        stepPointer_ = 0;
        scanCursor_ = target - 1;
    } else if (target < 1) {
        scanCursor_ = -1;
        stepPointer_ = 0;
    } else {
        scanCursor_ = lineCount() + 1;
        stepPointer_ = lineCount() + 1;
    }
}

void SteppingEngine::collectStep()
{
    stepDisplayText_.clear();
    stepClipText_.clear();
    // Emptied so that this step's commands build it afresh; putStepOnClipboard puts it before the
    // step's own clip text.
    tokens_.clearSubClipText();

    StepAccumulator step;
    // stepPointer_ stays 0 here, so showStepResult shows the header.
    if (scanCursor_ < 0) {
        // A jump before the first line: the header, with nothing gathered.
        scanCursor_ = 0;
    } else {
        // scanStep is given scanCursor_ itself and its result becomes the pointer;
        // upcomingDisplayText scans a copy, so its preview leaves the engine where it is.
        stepPointer_ = scanStep(script_.content(), settings_.integer(SettingKey::ShowTxtBreak), scanCursor_,
                                [&](const ScriptLine& line) {
                                    if (line.kind == LineKind::Text)
                                        step.addTextLine(line.text);
                                    else if (line.kind == LineKind::Command)
                                        lineCommands_.run(line, step);
                                });
    }

    // Only a step with text gets the closing CR LF on both texts; an empty step hands finishStep
    // two empty strings.
    if (!step.display.isEmpty()) {
        step.display += QStringLiteral("\r\n");
        step.clip += QStringLiteral("\r\n");
    }
    const StepTexts texts =
        tokens_.finishStep(step.display, step.clip, settings_.text(SettingKey::ShowTxtClipSpace));
    stepDisplayText_ = texts.display;
    stepClipText_ = texts.clip;
}

QString SteppingEngine::upcomingDisplayText() const
{
    const ScriptContent& content = script_.content();
    if (scanCursor_ < 0)
        return content.header;  // Next after a jump before the first line shows the header
    // Once the pointer is past the last line, Next would show the footer again.
    if (stepPointer_ > content.lineCount())
        return content.footer;
    int cursor = scanCursor_;
    StepAccumulator step;
    // Only shapeText is run on command lines, so the preview stages nothing for any command
    // family.
    const int start = scanStep(content, settings_.integer(SettingKey::ShowTxtBreak), cursor, [&](const ScriptLine& line) {
        if (line.kind == LineKind::Text)
            step.addTextLine(line.text);
        else if (line.kind == LineKind::Command)
            LineCommands::shapeText(line, step);
    });
    if (start > content.lineCount())
        return content.footer;
    if (!step.display.isEmpty())
        step.display += QStringLiteral("\r\n");
    return stepDisplayText(step.display);
}

void SteppingEngine::buildStepHistory()
{
    stepHistory_ = stepStarts(script_.content(), settings_.integer(SettingKey::ShowTxtBreak));
}

void SteppingEngine::show(const QString& text)
{
    ports_.display.showText(text);
    shownText_ = text;
    // After the display window lost focus, the first text shown hands focus back to the
    // controller, and the flag is cleared.
    if (displayFocusLost_) {
        ports_.display.returnFocusToController();
        displayFocusLost_ = false;
    }
    if (controller_) {
        controller_->showPointer(stepPointer_);
        // The box is emptied after every shown step, so a typed number is used for one step only.
        if (controller_->hasJumpBox())
            controller_->clearJump();
    }
}

void SteppingEngine::showStepResult()
{
    const ScriptContent& content = script_.content();
    // Below 1 is the header and past the last line the footer; only pointers inside the script
    // show the gathered text.
    if (stepPointer_ < 1)
        show(content.header);
    else if (stepPointer_ > content.lineCount())
        show(content.footer);
    else
        show(stepDisplayText_);
}

void SteppingEngine::leaveScriptIfOutside()
{
    if (stepPointer_ >= 1 && stepPointer_ <= lineCount())
        return;
    // The staged reset is applied by applyStagedCommands, which stepForward and stepBack call
    // next.
    ports_.displayCommands.stageReset();
    ports_.windows.unloadScriptWindows();
}

namespace {

// Runs a pending family's check, apply and clear; whether it was pending.
bool runStaged(CommandFamily& family)
{
    if (!family.isPending())
        return false;
    family.check();
    family.apply();
    family.clear();
    return true;
}

} // namespace

void SteppingEngine::applyStagedCommands(Move move)
{
    runStaged(ports_.displayCommands);
    // Script windows are hidden before the window families apply their commands.
    if (move == Move::Backward)
        ports_.windows.hideScriptWindows();
    bool windowsActed = false;
    for (CommandFamily* family : ports_.windowFamilies)
        windowsActed = runStaged(*family) || windowsActed;
    if (windowsActed) {
        ports_.windows.restoreDisplayWindow();
        ports_.windows.restoreController();
    }
}

void SteppingEngine::putStepOnClipboard()
{
    // The combined text is kept even when the switch is off, but copied only when it is on.
    stepClipText_ = tokens_.subClipText() + stepClipText_;
    if (!stepClipText_.isEmpty() && clipSwitch_ > 0) {
        ports_.clipboard.putClipboard(stepClipText_);
        // Handed to the next report and emptied there, so a report carries only text copied by its
        // own action.
        copiedText_ = stepClipText_;
    }
}

void SteppingEngine::stepForward()
{
    ports_.displayCommands.refreshShelterRect();
    ports_.displayCommands.followShelter();
    takeJumpRequest();
    collectStep();
    showStepResult();
    leaveScriptIfOutside();
    applyStagedCommands(Move::Forward);
}

bool SteppingEngine::stepBack()
{
    ports_.displayCommands.refreshShelterRect();
    ports_.displayCommands.leaveShelter();
    // Without a step table only the pointer goes back; the display stays as it is.
    if (stepHistory_.empty()) {
        stepPointer_ = 0;
        if (controller_)
            controller_->showPointer(0);
        return false;
    }
    // The last step that starts before the current one; none means the header.
    const auto after = std::lower_bound(stepHistory_.begin(), stepHistory_.end(), stepPointer_);
    // With starts {1, 4, 9} and pointer 9, lower_bound finds 9 and the target is 4, so scanCursor_
    // becomes 3; from pointer 1 the target is 0, scanCursor_ becomes -1 and the header is shown.
    const int target = after == stepHistory_.begin() ? 0 : *std::prev(after);
    stepPointer_ = 0;
    scanCursor_ = target - 1;
    collectStep();
    showStepResult();
    leaveScriptIfOutside();
    applyStagedCommands(Move::Backward);
    return true;
}

void SteppingEngine::report(StepAction action)
{
    ports_.observer.stepTaken({action, stepPointer_, shownText_, std::exchange(copiedText_, std::nullopt)});
}

void SteppingEngine::next()
{
    if (!acceptButtonWait())
        return;
    stepForward();
    putStepOnClipboard();
    report(StepAction::Next);
}

void SteppingEngine::jump(const QString& lineNumber)
{
    if (!acceptButtonWait())
        return;
    jumpRequest_ = lineNumber;
    stepForward();
    putStepOnClipboard();
    report(StepAction::Jump);
}

void SteppingEngine::nextWithoutClipboard()
{
    // Steps without the clipboard skip the button wait altogether.
    stepForward();
    report(StepAction::NextWithoutClipboard);
}

void SteppingEngine::back()
{
    if (!acceptButtonWait())
        return;
    if (stepBack())
        putStepOnClipboard();
    report(StepAction::Back);
}

void SteppingEngine::backWithoutClipboard()
{
    stepBack();
    report(StepAction::BackWithoutClipboard);
}

void SteppingEngine::goToEnd(int pointer, const QString& text)
{
    ports_.displayCommands.leaveShelter();
    // Both are set to the same end: 0 for top, one past the last line for bottom.
    scanCursor_ = pointer;
    stepPointer_ = pointer;
    show(text);
    // The reset is applied at once and not kept for the next step, which would otherwise
    // apply it again together with its own commands.
    ports_.displayCommands.stageReset();
    ports_.displayCommands.apply();
    ports_.displayCommands.clear();
    ports_.windows.unloadScriptWindows();
}

void SteppingEngine::top()
{
    goToEnd(0, script_.content().header);
    report(StepAction::Top);
}

void SteppingEngine::bottom()
{
    goToEnd(lineCount() + 1, script_.content().footer);
    report(StepAction::Bottom);
}

} // namespace qc
