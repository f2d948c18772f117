/*
 * Builds a step's display and clipboard texts from script lines. Text lines are added through the
 * accumulator, joined by CR LF, and go to the clipboard text only while clip is not off; the
 * text-shaping commands change the two texts or the clip state directly. Set and reset commands of
 * the display, sub-display and music families are offered to each family in turn until one stages
 * them; any other command is ignored.
 */
#include "presentation/linecommands.h"

#include "presentation/commandfamily.h"
#include "script/commandparameters.h"
#include "script/numbers.h"
#include "script/texthelpers.h"

namespace qc {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The count of an "@qc-enter" line: 1 to 10, anything else 1.
int enterCount(const QString& line)
{
    const CommandParameters params = parseCommandParameters(line, true);
    const int n = int16OfText(params.token(1)).value_or(1);
    // For example, "3" gives 3 breaks, while "0", "11" or a non-number give 1.
    return (n < 1 || n > 10) ? 1 : n;
}

// The text after the keyword and its separating space.
QString textAfterKeyword(const QString& line, Command command)
{
    return line.mid(commandKeyword(command).size() + 1);
}

} // namespace

void StepAccumulator::addTextLine(const QString& text)
{
    if (haveText) {
        display += kLineBreak;
        display += text;
        if (!clipOff) {
            clip += kLineBreak;
            clip += text;
        }
    } else {
        display = text;
        if (!clipOff)
            clip = text;
        haveText = true;
    }
}

LineCommands::LineCommands(std::vector<CommandFamily*> families) : families_(std::move(families)) {}

bool LineCommands::shapeText(const ScriptLine& line, StepAccumulator& step)
{
    switch (line.command) {
    case Command::Enter: {
        const int n = enterCount(line.text);
        for (int i = 0; i < n; ++i) {
            step.display += kLineBreak;
            if (!step.clipOff)
                step.clip += kLineBreak;
        }
        return true;
    }
    case Command::ClipOn:
        step.clipOff = false;
        return true;
    case Command::ClipOff:
        step.clipOff = true;
        return true;
    case Command::ClipSend:
        // Clip send adds to the clipboard text even while clip is off, at most 200 characters,
        // with no line break before it.
        step.clip += limitLength(stripOuterQuotes(textAfterKeyword(line.text, line.command)), 200);
        return true;
    case Command::Cls:
        step.display.clear();
        step.clip.clear();
        // Clearing haveText lets the next text line start both texts afresh; the clip state is
        // kept.
        step.haveText = false;
        return true;
    default:
        return false;
    }
}

void LineCommands::run(const ScriptLine& line, StepAccumulator& step)
{
    if (shapeText(line, step))
        return;
    switch (line.command) {
    case Command::Set:
    case Command::Reset:
    case Command::SubSet:
    case Command::SubReset:
    case Command::MusicSet:
    case Command::MusicReset:
        for (CommandFamily* family : families_) {
            // The first family that accepts the line stages it; the rest are not asked.
            if (family->stage(line))
                break;
        }
        break;
    default:
        break;
    }
}

} // namespace qc
