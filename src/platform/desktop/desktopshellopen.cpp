/*
 * Opens a target by its kind: desktop entries start the program on their Exec line, other
 * executable files start directly, and anything else goes to the desktop's default handler.
 * desktopEntryCommand() does the parsing apart from the file reading, so it works on lines alone.
 */
#include "platform/desktop/desktopshellopen.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QUrl>

namespace qc {

namespace {

// A field code stands for files or the entry's own name; nothing is opened with the program.
bool isFieldCode(const QString& argument)
{
    // "%f" or "%U" is a field code and is dropped; "%%" is not, and becomes a literal "%" later.
    return argument.size() == 2 && argument[0] == u'%' && argument[1] != u'%';
}

void startDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    QTextStream stream(&file);
    // An entry is a few lines; a huge file is no entry.
    for (int n = 0; n < 1000 && !stream.atEnd(); ++n)
        lines << stream.readLine(4096);
    QStringList command = desktopEntryCommand(lines);
    if (command.isEmpty())
        return;
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command);
}

} // namespace

QStringList desktopEntryCommand(const QStringList& entryLines)
{
    bool inEntry = false;
    for (const QString& line : entryLines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            // Only keys inside the [Desktop Entry] group count; any other group header ends it.
            inEntry = trimmed == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry || !trimmed.startsWith(QLatin1String("Exec")))
            continue;
        const qsizetype equals = trimmed.indexOf(u'=');
        // The key must be exactly Exec, spaces around it allowed, so "ExecPath=" is skipped.
        if (equals < 0 || trimmed.left(equals).trimmed() != u"Exec")
            continue;
        QStringList command;
        // "Exec=app --x %U" gives ["app", "--x"]; quoting is split as QProcess::splitCommand does.
        for (QString argument : QProcess::splitCommand(trimmed.mid(equals + 1))) {
            if (isFieldCode(argument))
                continue;
            command << argument.replace(QLatin1String("%%"), QLatin1String("%"));
        }
        return command;
    }
    return {};
}

void DesktopShellOpen::open(const QString& target)
{
    if (target.isEmpty())
        return;
    const QFileInfo file(target);
    // Before the executable test: desktops mark their launchers executable too.
    if (file.isFile() && file.suffix() == u"desktop") {
        startDesktopEntry(file.absoluteFilePath());
        return;
    }
    if (file.isFile() && file.isExecutable()) {
        QProcess::startDetached(file.absoluteFilePath(), {});
        return;
    }
    // AssumeLocalFile makes a plain path open as a local file, not a web address.
    QDesktopServices::openUrl(QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile));
}

} // namespace qc
