/*
 * Reads numbers from text the way the scripts and settings expect, rounds them into 16- or 32-bit
 * ranges and writes reals back as short text. numberOfText walks the text with
 * BlankSkippingCursor, so blanks anywhere, even between digits, are skipped; it either reads
 * "&H"/"&O" digits itself or gathers sign, digits, point and exponent into an ASCII string for
 * strtod_l in the C locale. toInt16 and toInt32 share toInteger, which rounds halves to even
 * before testing the range.
 */
#include "script/numbers.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace qc {

namespace {

bool isIgnoredBlank(QChar c)
{
    // Carriage return is not among these, so it ends a number.
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Walks a text while skipping the blanks that reading ignores.
class BlankSkippingCursor {
public:
    explicit BlankSkippingCursor(QStringView text) : text_(text) { skipBlanks(); }

    bool atEnd() const { return pos_ >= text_.size(); }
    // At the end peek gives a null character, which matches no digit, sign or letter, so every
    // reading loop stops there.
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    void advance()
    {
        ++pos_;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size() && isIgnoredBlank(text_[pos_]))
            ++pos_;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Digits are gathered in a double, so long runs lose precision rather than overflow. Example:
// "&O178" reads 1 and 7 as 15 and stops at 8, which octal does not have.
double readRadixDigits(BlankSkippingCursor& cursor, int radix)
{
    double value = 0;
    for (;;) {
        const char16_t c = cursor.peek().unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (radix == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (radix == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0 || digit >= radix)
            return value;
        value = value * radix + digit;
        cursor.advance();
    }
}

// Decimal text to double independent of the process locale.
double parseCLocale(const std::string& ascii)
{
    // The C locale is made once on the first call and kept; strtod_l then reads "." as the point
    // whatever the process locale.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

double roundHalfEven(double value)
{
    double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    // Example: 2.5 keeps floor 2 (even); 3.5 goes to 4; -2.5 has floor -3 (odd) and fraction 0.5,
    // so it goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floorValue, 2.0) != 0.0))
        floorValue += 1.0;
    return floorValue;
}

template <typename Int>
std::optional<Int> toInteger(double value, double low, double high)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test: 32767.4 gives 32767, while 32767.5 rounds to 32768 and
    // is refused.
    const double rounded = roundHalfEven(value);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

double numberOfText(QStringView text)
{
    BlankSkippingCursor cursor(text);

    if (cursor.peek() == u'&') {
        cursor.advance();
        const QChar radixLetter = cursor.peek().toUpper();
        if (radixLetter == u'H' || radixLetter == u'O') {
            cursor.advance();
            return readRadixDigits(cursor, radixLetter == u'H' ? 16 : 8);
        }
        // "&" followed by any other letter reads as 0.
        return 0;
    }

    std::string ascii;
    // A plus sign is dropped. Since blanks are skipped, "- 1 2" reads -12.
    if (cursor.peek() == u'+' || cursor.peek() == u'-') {
        if (cursor.peek() == u'-')
            ascii += '-';
        cursor.advance();
    }

    bool haveDigits = false;
    bool havePoint = false;
    for (;;) {
        const QChar c = cursor.peek();
        if (isDigit(c)) {
            ascii += char(c.unicode());
            haveDigits = true;
        } else if (c == u'.' && !havePoint) {
            ascii += '.';
            havePoint = true;
        } else {
            break;
        }
        cursor.advance();
    }
    // A sign or point with no digits, such as "-" or ".", reads 0.
    if (!haveDigits)
        return 0;

    if (cursor.peek() == u'E' || cursor.peek() == u'e') {
        cursor.advance();
        std::string exponent = "e";
        if (cursor.peek() == u'+' || cursor.peek() == u'-') {
            exponent += char(cursor.peek().unicode());
            cursor.advance();
        }
        bool haveExponentDigits = false;
        while (isDigit(cursor.peek())) {
            exponent += char(cursor.peek().unicode());
            haveExponentDigits = true;
            cursor.advance();
        }
        // The exponent is used only when digits follow it, so "1e" and "1e+" read as 1.
        if (haveExponentDigits)
            ascii += exponent;
    }
    return parseCLocale(ascii);
}

std::optional<std::int16_t> toInt16(double value)
{
    return toInteger<std::int16_t>(value, -32768.0, 32767.0);
}

std::optional<std::int32_t> toInt32(double value)
{
    return toInteger<std::int32_t>(value, -2147483648.0, 2147483647.0);
}

QString realText(double value)
{
    // Zero is tested first so that -0.0 is also written "0". With 15 significant digits and 'g',
    // trailing zeros go, and very large values take exponent form, such as "1e+20".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

} // namespace qc
