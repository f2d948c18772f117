/*
 * Builds what an outside viewer shows for each sub display: whether its recorded show state is
 * Shown, its applied text with desktop line breaks, and its picture path resolved against the
 * script's folder.
 */
#include "subdisplay/subdisplayoutputs.h"

#include "platform/linebreaks.h"
#include "script/paths.h"
#include "script/script.h"
#include "subdisplay/subdisplaycommands.h"
#include "windows/presentationwindows.h"

namespace qc {

SubDisplayOutputs subDisplayOutputs(const SubDisplayCommands& commands, const ShowStates& showStates,
                                    const Script& script)
{
    SubDisplayOutputs outputs;
    for (int id = 0; id < kSubDisplayCount; ++id) {
        const SubApplied& applied = commands.applied(id);
        SubDisplayOutput& output = outputs[std::size_t(id)];
        output.shown = showStates.subShowState(id) == ShowState::Shown;
        output.text = desktopLineBreaks(applied[subslot::Text]);
        // An empty file name leaves picture as "", which means no picture.
        if (!applied[subslot::PicFileName].isEmpty())
            output.picture = resolveScriptFile(script.location().folder, applied[subslot::PicFileName]);
    }
    return outputs;
}

} // namespace qc
