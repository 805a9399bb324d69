#pragma once
// The one text form of numbers: shown and stored with a decimal point whatever the locale.

#include <QString>
#include <optional>

namespace tv {

// Fixed-point text of x with `decimals` digits after the point, rounded from the exact value of
// the double, a tie going away from zero. No thousands separator, ASCII minus sign.
QString formatFixed(double x, int decimals);

// Three decimals: 0.4 -> "0.400", -0.25 -> "-0.250".
QString RtoStr(double x);
// Plain decimal integer.
QString ItoStr(int i);
// Reads a decimal number ("." only, optional exponent); empty text reads as 0. A text that is not
// a complete number gives the value of its longest leading number (0 when there is none).
double readReal(const QString& text);

// A number as the designer types it: blanks around it, an optional sign, digits with a decimal
// point or a decimal comma, an optional exponent ("E" or "e", optional sign, digits). An empty
// text (or blanks only) is 0. Anything else (a letter, a second point, "1,5,3") and a number too
// large for a double give no value.
std::optional<double> readTypedNumber(const QString& text);

// The two 10-character rules used by many steps.
QString cut10(const QString& text);
double readReal10(const QString& text);

// A running sum shown while typing: fixed point with two decimals (12.5 -> "12.50").
QString sumToStr(double x);

// Key filter of the flow-balance page: a typed comma becomes a point.
QString commaToPoint(QString typed);

// Zero guard: true when the text reads as 0 and so should be emptied.
bool readsAsZero(const QString& text);

// Scientific notation 23 characters wide: a sign place (a blank for a positive number), one
// digit, a point, 14 digits, "E", the exponent's sign and 4 exponent digits:
// 0.2653125 -> " 2.65312500000000E-0001".
QString scientific23(double x);

// Shortest decimal form of a value (25 -> "25", 2.5 -> "2.5").
QString shortestDecimal(double x);

} // namespace tv
