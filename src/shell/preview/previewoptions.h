#pragma once

#include "presentation/stepoperator.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace qc::preview {

struct Action {
    StepAction kind;
    QString written;   // as given on the command line, for the report
    QString jumpText;  // what is typed into the jump box
};

struct PreviewOptions {
    QString scriptPath;
    QStringList settingLines;             // "Key=value"
    std::optional<std::vector<Action>> actions;
};

// The arguments after "--preview"; an error message when they are not usable.
std::variant<PreviewOptions, QString> parsePreviewOptions(const QStringList& args);

} // namespace qc::preview
