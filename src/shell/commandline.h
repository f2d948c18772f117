#pragma once

#include "obs/obssettings.h"
#include "remote/remotesettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qc {

enum class CommandLineOption { None, Help, Version, Preview, Action };

// The option the command line starts with; None when it names a script to open.
CommandLineOption commandLineOption(const QStringList& args);

QString usageText();

// "--next", "--back", "--top", "--bottom", "--nextoff", "--backoff", "--jump=N" or "--state",
// alone: the request for the running program; a message (for standard error, exit status 2)
// when it is malformed.
struct ActionAsk {
    QByteArray request;
    QString error;
};
ActionAsk actionAskOf(const QStringList& args);

// What the options of a run ask for, in any order before the script: the remote control
// ("--remote[=...]") and OBS ("--obs[=ADDRESS:PORT]"), each for this run alone; the rest of
// the command line; a message (for standard error, exit status 2) when an option is malformed.
struct RunOptions {
    std::optional<RemoteAsk> remote;
    std::optional<std::optional<ObsAddress>> obs;  // asked for; with the address it names
    QStringList rest;
    QString error;
};
RunOptions runOptionsOf(const QStringList& args);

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
