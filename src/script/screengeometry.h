#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qc {

class Screen;

// Window places for the settings file, in twips. A fraction outside 0..1 counts as 0.5.

// Int(f x (screen width - window width)); a window width outside 0..screen width counts as 0.
QString leftAtFraction(QStringView fraction, QStringView windowWidth, const Screen& screen);
QString topAtFraction(QStringView fraction, QStringView windowHeight, const Screen& screen);
QString widthAtFraction(QStringView fraction, const Screen& screen);
QString heightAtFraction(QStringView fraction, const Screen& screen);

// The value as an integer, or half the screen when it lies outside 0..screen size; nullopt
// for a number beyond 32 bits.
std::optional<QString> validLeft(QStringView value, const Screen& screen);
std::optional<QString> validTop(QStringView value, const Screen& screen);
std::optional<QString> validWidth(QStringView value, const Screen& screen);
std::optional<QString> validHeight(QStringView value, const Screen& screen);

// A window's position along one side of the screen pulled back so that the window lies on
// it: negative becomes 0, a far edge past the screen's edge is moved onto it, a window larger
// than the screen goes to 0.
int positionOnScreen(int position, int extent, int screenSize);

} // namespace qc
