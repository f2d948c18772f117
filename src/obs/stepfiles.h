#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace qc {

class TextFiles;
struct PresentationState;

// The step as text files in a folder, for OBS's "read from file", other broadcasting programs
// and scripts: now.txt (the display's text), next.txt (what Next would show), title.txt and
// line.txt ("pointer/lines"), UTF-8, each replaced whole and only when it changed. A folder
// that cannot be written is told once; the show goes on.
class StepFiles {
public:
    StepFiles(TextFiles& files, std::function<void(const QString& line)> report);

    // Empty: no files.
    void setFolder(const QString& folder);
    void write(const PresentationState& state);

private:
    TextFiles& files_;
    std::function<void(const QString&)> report_;
    QString folder_;
    QHash<QString, QString> written_;  // by file name, what it holds
    bool told_ = false;
};

} // namespace qc
