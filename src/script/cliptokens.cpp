/*
 * Turns a script step's text into two forms, one shown and one copied to the clipboard, by
 * removing or replacing inline tokens with a single-pass replace helper. ClipTokens keeps scratch
 * state between its calls: clipSendSplit sets the clipboard-only prefix, clipSpaceTokens and
 * clipSwitchTokens build the clipboard variant from the previous variant when one exists, and
 * clipCopyTokens adds to the gathered sub clipboard text. finishStep and subDisplayValue clear the
 * variant and prefix first, then run send split, line breaks, spaces and switches in that order,
 * so each stage sees the clipboard form the one before left. The gathered sub clipboard text is
 * cleared only by clearSubClipText.
 */
#include "script/cliptokens.h"

#include "script/asciicase.h"


namespace qc {

namespace {

const QLatin1String kEnter("@ent@");
const QLatin1String kCopy("@clp@");
const QLatin1String kSpace("@clpspc@");
const QLatin1String kSwitch("@clpsw@");
const QLatin1String kSend("@clpsnd@");

// Every occurrence of the token replaced in one left-to-right pass; text produced by a
// replacement is not scanned again.
QString replaceToken(QStringView text, QLatin1String token, QStringView replacement,
                     bool* found = nullptr)
{
    // With no token the text comes back unchanged. Example: "a@ent@b@ent@" with CR LF finds the
    // token at 1, appends "a" and CR LF, resumes at 6, finds it at 7, appends "b" and CR LF, then
    // the empty rest, giving "a\r\nb\r\n".
    qsizetype at = indexOfAscii(text, token);
    if (found)
        *found = at >= 0;
    if (at < 0)
        return text.toString();
    QString result;
    result.reserve(text.size());
    qsizetype scan = 0;
    while (at >= 0) {
        result += text.mid(scan, at - scan);
        result += replacement;
        // The search resumes in the original text past the token, so a replacement that itself
        // contains the token is never replaced again.
        scan = at + token.size();
        at = indexOfAscii(text, token, scan);
    }
    result += text.mid(scan);
    return result;
}

QString removeToken(QStringView text, QLatin1String token, bool* found = nullptr)
{
    return replaceToken(text, token, QStringView(), found);
}

} // namespace

QString replaceEnterTokens(QStringView text)
{
    return replaceToken(text, kEnter, u"\r\n");
}

QString stripClipTokens(QStringView text)
{
    // Each token gets exactly one pass, so removing one token can join its neighbours into a token
    // whose pass has already run, and that one stays.
    QString result = removeToken(text, kCopy);
    for (QLatin1String token : {kSpace, kSwitch, kSend, kEnter})
        result = removeToken(result, token);
    return result;
}

QString stepDisplayText(QStringView displayLines)
{
    const qsizetype at = indexOfAscii(displayLines, kSend);
    // Line breaks are made before stripClipTokens runs, because stripClipTokens would otherwise
    // delete "@ent@". Example: "x@clpsnd@a@ent@b" shows "a\r\nb".
    const QString shown = at < 0 ? displayLines.toString() : removeToken(displayLines.mid(at + kSend.size()), kSend);
    return stripClipTokens(replaceEnterTokens(shown));
}

QString ClipTokens::clipSendSplit(QStringView text)
{
    // Without a send token the prefix is left as it was, which is why finishStep and
    // subDisplayValue clear it first. Example: "x@clp@@clpsnd@y@clpsnd@z" gives prefix "x" and
    // returns "yz".
    const qsizetype at = indexOfAscii(text, kSend);
    if (at < 0)
        return text.toString();
    clipSendText_ = stripClipTokens(text.left(at));
    return removeToken(text.mid(at + kSend.size()), kSend);
}

QString ClipTokens::clipSpaceTokens(QStringView text, QStringView pauseText)
{
    bool found = false;
    QString shown = removeToken(text, kSpace, &found);
    if (found) {
        // Example: "a@clpspc@b" with pause text "..." returns "ab" and makes the variant "a...b".
        const QString source = clipVariant_.isEmpty() ? text.toString() : clipVariant_;
        clipVariant_ = replaceToken(source, kSpace, pauseText);
    }
    return shown;
}

QString ClipTokens::clipSwitchTokens(QStringView text)
{
    bool found = false;
    QString shown = removeToken(text, kSwitch, &found);
    if (found) {
        const QString source = clipVariant_.isEmpty() ? text.toString() : clipVariant_;
        QString kept;
        qsizetype scan = 0;
        // The flag flips at each token, starting on, so text before the first token and after each
        // second one is kept; with an odd count everything after the last token is dropped.
        // Example: "a@clpsw@b@clpsw@c" shows "abc" and copies "ac".
        bool keep = true;
        for (qsizetype at = indexOfAscii(source, kSwitch); at >= 0;
             at = indexOfAscii(source, kSwitch, scan)) {
            if (keep)
                kept += QStringView(source).mid(scan, at - scan);
            keep = !keep;
            scan = at + kSwitch.size();
        }
        if (keep)
            kept += QStringView(source).mid(scan);
        clipVariant_ = kept;
    }
    return shown;
}

QString ClipTokens::clipCopyTokens(QStringView text)
{
    bool found = false;
    QString shown = removeToken(text, kCopy, &found);
    QString clipForm;
    // A variant counts as a copy request even without a copy token; its copy-token-free form
    // replaces the shown text, unless that form is empty.
    if (!clipVariant_.isEmpty()) {
        clipForm = removeToken(clipVariant_, kCopy);
        found = true;
    }
    // A send prefix alone is enough to copy; it goes in front of the value.
    if (!clipSendText_.isEmpty() || found) {
        subClipText_ += clipSendText_;
        subClipText_ += clipForm.isEmpty() ? shown : clipForm;
    }
    return shown;
}

StepTexts ClipTokens::finishStep(QStringView displayLines, QStringView clipLines,
                                 QStringView pauseText)
{
    StepTexts texts;
    texts.display = stepDisplayText(displayLines);

    clipVariant_.clear();
    clipSendText_.clear();
    QString work = replaceEnterTokens(clipSendSplit(clipLines));
    work = clipSpaceTokens(work, pauseText);
    // Replacing the work text with the variant makes the next stage, and the final text, start
    // from the clipboard form, so pause text survives and switched-off sections are dropped.
    if (!clipVariant_.isEmpty())
        work = clipVariant_;
    work = clipSwitchTokens(work);
    if (!clipVariant_.isEmpty())
        work = clipVariant_;
    // stripClipTokens also removes any "@clp@", which has no meaning in a step's own clip lines.
    texts.clip = clipSendText_ + stripClipTokens(work);
    return texts;
}

QString ClipTokens::subDisplayValue(QStringView value, QStringView pauseText)
{
    clipVariant_.clear();
    clipSendText_.clear();
    QString shown = clipSendSplit(value);
    shown = replaceEnterTokens(shown);
    // The shown text loses the space and switch tokens, while clipSwitchTokens works on the
    // variant when clipSpaceTokens made one, so the copy keeps the pause text.
    shown = clipSpaceTokens(shown, pauseText);
    shown = clipSwitchTokens(shown);
    return clipCopyTokens(shown);
}

} // namespace qc
