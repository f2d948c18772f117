/*
 * Builds and reads the one-line requests and answers of local actions. The asking process makes a
 * request with localActionRequest and judges the reply with localActionOutcome. The running
 * program's LocalActions::answer performs the action and answers with the state as JSON.
 */
#include "remote/localactions.h"

#include "presentation/presentationstate.h"
#include "presentation/stepoperator.h"
#include "remote/remotestate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace qc {

namespace {

// Compact JSON has no line breaks, so the appended newline is the only one and ends the answer.
QByteArray errorLine(const QString& message)
{
    return QJsonDocument(QJsonObject{{"error", message}}).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QString localActionSocketPath(const QString& runtimeFolder, const QString& programFolder)
{
    // The folder's path may be long and hold anything; a socket's path may not.
    const QByteArray folder = QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    return QDir(runtimeFolder).filePath(QStringLiteral("quillcast-%1.socket").arg(QLatin1String(folder)));
}

QByteArray localActionRequest(const QString& action, const QString& lineNumber)
{
    return (lineNumber.isEmpty() ? action : action + u' ' + lineNumber).toUtf8() + '\n';
}

QByteArray LocalActions::answer(const QByteArray& request) const
{
    const QString text = QString::fromUtf8(request).trimmed();
    // "jump 12" gives action "jump" and line "12"; "next" has no space, so the line stays empty.
    const qsizetype space = text.indexOf(u' ');
    const QString action = space < 0 ? text : text.left(space);
    const QString line = space < 0 ? QString() : text.mid(space + 1);
    const bool running = parts_.state.state().running;
    // "state" performs nothing and only reports, but it is still refused while no run is open.
    if (action == u"state") {
        if (!running)
            return errorLine(actionRefusalText(ActionRefusal::NotRunning));
    } else if (const ActionRefusal refusal = performNamedAction(parts_.steps, running, action, line);
               refusal != ActionRefusal::None) {
        return errorLine(actionRefusalText(refusal));
    }
    return stateJson(parts_.state.state()) + '\n';
}

LocalActionOutcome localActionOutcome(const QByteArray& answer)
{
    const QByteArray line = answer.trimmed();
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return {false, QStringLiteral("quillcast: the running Quillcast gave no answer")};
    if (const QJsonValue error = document.object().value(u"error"); !error.isUndefined())
        return {false, QStringLiteral("quillcast: ") + error.toString()};
    return {true, QString::fromUtf8(line)};
}

} // namespace qc
