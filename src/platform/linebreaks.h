#pragma once

#include <QString>

namespace qc {

// The program's own texts break their lines with CR LF; the desktop (its windows, the
// clipboard, and what other programs read: pages, JSON) with LF alone.
inline QString desktopLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline QString programLineBreaks(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace qc
