/*
 * Text helpers for script and settings values: range checks on numbers held as text, cuts that
 * keep surrogate pairs whole, decimal formatting, and recognition of the word "reset".
 * clampIntText and clampRealText share clampText and differ only in how a number text is
 * normalised, to a 16-bit integer or to realText's shortest real form.
 */
#include "script/texthelpers.h"

#include "script/numbers.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {

const QString kReset = QStringLiteral("reset");

// The five steps shared by both range checks; `normalise` turns a number text into the form
// the check compares and stores.
// A normalise that fails (a number beyond the integer it is read as) fails the check.
template <typename Normalise>
std::optional<QString> clampText(QString value, QStringView minText, QStringView maxText, QString defaultValue,
                                 Normalise normalise)
{
    const std::optional<QString> min = normalise(minText);
    std::optional<QString> max = normalise(maxText);
    // A min or max that cannot be normalised fails the check before the value is looked at.
    if (!min || !max)
        return std::nullopt;
    if (value.isEmpty())
        value = defaultValue;
    const double minValue = numberOfText(*min);
    // A reversed range collapses onto min: min 5, max 2 allows only 5.
    if (minValue > numberOfText(*max))
        max = min;
    const double maxValue = numberOfText(*max);
    // The comparison with "reset" is exact, unlike isResetWord. A "reset" default skips both the
    // default test and the normalising, so the value is compared as written.
    if (defaultValue != kReset) {
        const double defaultNumber = numberOfText(defaultValue);
        if (defaultNumber > maxValue || defaultNumber < minValue)
            defaultValue = *min;
        std::optional<QString> normalised = normalise(value);
        if (!normalised)
            return std::nullopt;
        value = std::move(*normalised);
    }
    // With any other default the value has already been normalised, so "reset" reads as 0 there;
    // only the "reset" default lets the word through.
    if (value == kReset)
        return value;
    const double number = numberOfText(value);
    // Example: value "7.5", range 0..10, default "5" becomes "8"; value "12" gives "5".
    if (number < minValue || number > maxValue)
        return defaultValue;
    return value;
}

} // namespace

std::optional<QString> clampIntText(QString value, QStringView min, QStringView max, QString defaultValue)
{
    return clampText(std::move(value), min, max, std::move(defaultValue),
                     [](QStringView text) -> std::optional<QString> {
                         if (const std::optional<std::int16_t> number = int16OfText(text))
                             return QString::number(*number);
                         return std::nullopt;
                     });
}

QString clampRealText(QString value, QStringView min, QStringView max, QString defaultValue)
{
    // Any number has a real text: this check always has an answer.
    return *clampText(std::move(value), min, max, std::move(defaultValue),
                      [](QStringView text) -> std::optional<QString> { return realText(numberOfText(text)); });
}

QString leadingDigits(QStringView text)
{
    // Only ASCII digits count: "12ab" gives "12".
    const QStringView head = text.left(20);
    qsizetype n = 0;
    while (n < head.size() && head[n] >= u'0' && head[n] <= u'9')
        ++n;
    return head.left(n).toString();
}

QString firstCharacters(const QString& text, qsizetype n)
{
    // n counts UTF-16 units. When the cut would end on a high surrogate it moves back one, so the
    // result can be n-1 units; n of 0 gives an empty text.
    if (text.size() <= n)
        return text;
    qsizetype cut = n;
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString limitLength(const QString& text, int n)
{
    if (n <= 0 || n >= 256)
        n = 50;
    return firstCharacters(text, n);
}

QString stripOuterQuotes(QString text)
{
    if (text.size() <= 1)
        return text;
    // Example: a text of two double quotes loses the first, then the remaining one, becoming
    // empty; a single quote character stays.
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

QString formatDecimals(QStringView number, QStringView decimals)
{
    double value = numberOfText(number);
    // Beyond 16 bits is beyond 9 decimals, or below none.
    const double asked = numberOfText(decimals);
    // A count beyond 16 bits becomes 9 when positive, 0 when negative; "-2" becomes 0.
    const int places = std::clamp<int>(toInt16(asked).value_or(asked > 0 ? 9 : 0), 0, 9);
    if (places < 1)
        value = std::floor(value);
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', places);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    // Zeros are chopped but one digit after the point is kept: 2.001 at two places gives "2.00",
    // then "2.0"; "2.5" at four places gives "2.5000", then "2.5".
    while (text.size() > point + 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

bool positiveToBool(QStringView value)
{
    // Halves go to the even neighbour: 0.5 is not above 0; a number beyond 16 bits keeps its sign.
    const double number = numberOfText(value);
    return toInt16(number).value_or(number > 0 ? 1 : 0) > 0;
}

int trueToOne(bool value)
{
    return value ? 1 : 0;
}

int trueToOne(double value)
{
    // Any nonzero value, including NaN, gives 1.
    return value != 0 ? 1 : 0;
}

QString cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // Without a NUL the whole text comes back.
    return nul < 0 ? text : text.left(nul);
}

bool isResetWord(QStringView text)
{
    return text.compare(kReset, Qt::CaseInsensitive) == 0;
}

} // namespace qc
