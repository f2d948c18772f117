#pragma once

#include <QString>

namespace qc {

// The program-wide values fixed at start-up.
struct ProgramValues {
    QString programFolder;      // ends in "/"
    QString settingsFilePath;
};

} // namespace qc
