/*
 * Wraps script command values in the shared range check and 16-bit reading, giving the fallback
 * whenever the check has no answer.
 */
#include "script/commandchecks.h"

#include "script/numbers.h"
#include "script/texthelpers.h"

namespace qc {

QString checkedInt(const QString& value, QStringView min, QStringView max, const QString& fallback)
{
    // clampIntText gives nullopt only for numbers beyond 16 bits, which also take the fallback.
    return clampIntText(value, min, max, fallback).value_or(fallback);
}


QString checkedShow(const QString& value)
{
    QString show = value.toLower();
    if (show == u"off")
        show = QStringLiteral("0");
    else if (show == u"on")
        show = QStringLiteral("1");
    else if (show == u"hide")
        show = QStringLiteral("2");
    // Example: "ON" becomes "1"; "2.5" rounds to "2" (halves to even); "3" gives "0".
    return checkedInt(show, u"0", u"2", QStringLiteral("0"));
}

int int16OrZero(QStringView value)
{
    return int16OfText(value).value_or(0);
}

} // namespace qc
