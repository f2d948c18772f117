#pragma once

#include "platform/shellopen.h"

#include <QStringList>

namespace qc {

// Starts an executable file detached, and the program of a desktop entry (a ".desktop" file,
// what the desktop's menus start) the same way; opens anything else with the desktop's
// default application.
class DesktopShellOpen : public ShellOpen {
public:
    void open(const QString& target) override;
};

// The program and arguments a desktop entry's Exec line starts, without the field codes
// (%f, %U, ...) that stand for files to open; empty when the entry starts nothing.
QStringList desktopEntryCommand(const QStringList& entryLines);

} // namespace qc
