#pragma once

#include <QString>
#include <QStringList>

namespace qc {

enum class CommandLineOption { None, Help, Version, Preview };

// The option the command line starts with; None when it names a script to open.
CommandLineOption commandLineOption(const QStringList& args);

QString usageText();

// What the command line names after its leading options: the script's words, or the first
// word that looks like an option this program does not know. "--" ends the options, so a
// script whose name starts with "-" comes after it; "-" alone is a name.
struct ScriptWords {
    QStringList words;
    QString unknownOption;
};
ScriptWords scriptWordsOf(const QStringList& args);

// The one line an unknown option is refused with.
QString unknownOptionMessage(const QString& option);

// The script named by the whole command-line text: one path, optionally in double quotes.
// A lone double quote names nothing; no other splitting or trimming is done.
QString startupScriptArgument(const QString& commandLineText);

} // namespace qc
