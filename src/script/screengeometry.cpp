/*
 * Computes window positions and sizes in twips from fractions or stored values, checked against
 * the screen's width or height. Each public function picks a side of the screen and passes its
 * size to one of the shared helpers.
 */
#include "script/screengeometry.h"

#include "platform/screen.h"
#include "script/numbers.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {

double fractionOf(QStringView text)
{
    const double f = numberOfText(text);
    // Text with no number reads 0, which is a valid fraction; "2" becomes 0.5.
    return (f < 0 || f > 1) ? 0.5 : f;
}

// A share of the screen: within the screen's size, which an int holds.
QString shareText(double fraction, int length)
{
    // Example: 0.5 of 15361 is 7680.5, written as "7680".
    return QString::number(int(std::floor(fraction * length)));
}

QString atFraction(QStringView fraction, QStringView windowSize, int screenSize)
{
    // A size beyond 32 bits is outside the screen like any other.
    int size = toInt32(numberOfText(windowSize)).value_or(-1);
    // Example: fraction "0.25", window "4000", screen 12000 gives floor(0.25 × 8000) = "2000"; a
    // window of 13000 counts as 0 and gives "3000".
    if (size < 0 || size > screenSize)
        size = 0;
    return shareText(fractionOf(fraction), screenSize - size);
}

std::optional<QString> validExtent(QStringView value, int screenSize)
{
    const std::optional<std::int32_t> v = toInt32(numberOfText(value));
    // nullopt comes only for infinities or numbers beyond 32 bits; an in-range value comes back
    // rounded, halves to even.
    if (!v)
        return std::nullopt;
    if (*v < 0 || *v > screenSize)
        return shareText(0.5, screenSize);
    return QString::number(*v);
}

} // namespace

QString leftAtFraction(QStringView fraction, QStringView windowWidth, const Screen& screen)
{
    return atFraction(fraction, windowWidth, screen.widthTwips());
}

QString topAtFraction(QStringView fraction, QStringView windowHeight, const Screen& screen)
{
    return atFraction(fraction, windowHeight, screen.heightTwips());
}

QString widthAtFraction(QStringView fraction, const Screen& screen)
{
    return shareText(fractionOf(fraction), screen.widthTwips());
}

QString heightAtFraction(QStringView fraction, const Screen& screen)
{
    return shareText(fractionOf(fraction), screen.heightTwips());
}

std::optional<QString> validLeft(QStringView value, const Screen& screen)
{
    return validExtent(value, screen.widthTwips());
}

std::optional<QString> validTop(QStringView value, const Screen& screen)
{
    return validExtent(value, screen.heightTwips());
}

std::optional<QString> validWidth(QStringView value, const Screen& screen)
{
    return validExtent(value, screen.widthTwips());
}

std::optional<QString> validHeight(QStringView value, const Screen& screen)
{
    return validExtent(value, screen.heightTwips());
}

int positionOnScreen(int position, int extent, int screenSize)
{
    // The sum is taken in double so that it cannot overflow int. Example: position 9000, extent
    // 4000, screen 12000 gives 8000; an extent of 14000 gives 0.
    if (double(position) + extent > screenSize)
        return std::max(screenSize - extent, 0);
    return std::max(position, 0);
}

} // namespace qc
