/*
 * Writes the presentation step as four text files in one folder and remembers, per file name, the
 * text last written there, so a file is only rewritten when its text changes. setFolder() clears
 * that memory and the once-only failure report.
 */
#include "obs/stepfiles.h"

#include "platform/textfiles.h"
#include "presentation/presentationstate.h"

#include <QDir>

namespace qc {

StepFiles::StepFiles(TextFiles& files, std::function<void(const QString& line)> report)
    : files_(files), report_(std::move(report))
{
}

void StepFiles::setFolder(const QString& folder)
{
    // Setting the same folder again keeps the memory, so unchanged files are not rewritten.
    if (folder == folder_)
        return;
    folder_ = folder;
    written_.clear();
    told_ = false;
}

void StepFiles::write(const PresentationState& state)
{
    if (folder_.isEmpty())
        return;
    // line.txt holds "pointer/lines", e.g. pointer 3 of 10 lines gives "3/10".
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("now.txt"), state.display},
        {QStringLiteral("next.txt"), state.upcoming},
        {QStringLiteral("title.txt"), state.title},
        {QStringLiteral("line.txt"), QStringLiteral("%1/%2").arg(state.pointer).arg(state.lines)},
    };
    for (const auto& [name, text] : texts) {
        const auto kept = written_.constFind(name);
        if (kept != written_.constEnd() && *kept == text)
            continue;
        // A failed write is not remembered, so the next step tries that file again.
        if (files_.writeText(QDir(folder_).filePath(name), text)) {
            written_.insert(name, text);
        } else if (!told_) {
            // Only the first failure per folder is reported.
            told_ = true;
            if (report_)
                report_(QStringLiteral("quillcast: cannot write the step files in %1").arg(folder_));
        }
    }
}

} // namespace qc
