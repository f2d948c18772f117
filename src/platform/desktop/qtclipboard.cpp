/*
 * Puts text, after desktopLineBreaks, on the desktop clipboard or clears it, doing nothing if the
 * application has no clipboard.
 */
#include "platform/desktop/qtclipboard.h"

#include "platform/linebreaks.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qc {

void QtClipboard::clear()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

void QtClipboard::putText(const QString& text)
{
    const QString desktopText = desktopLineBreaks(text);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(desktopText, QClipboard::Clipboard);
}

} // namespace qc
