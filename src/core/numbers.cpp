#include "core/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tv {

QString formatFixed(double x, int decimals) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // A value with no more decimals than asked for (whole numbers, most typed values) is
    // printed as it is: x · 10^decimals is then a whole number below 2^53, and the rule below
    // gives the same digits.
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6) {
        const double scaled = std::fabs(x) * kScale[decimals];
        if (scaled < 9e15 && scaled == std::trunc(scaled)) {
            char buf[32];
            const auto done = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(scaled));
            std::string all(buf, done.ptr);
            if (all.size() <= static_cast<size_t>(decimals))
                all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
            std::string out = all.substr(0, all.size() - static_cast<size_t>(decimals));
            if (decimals > 0) {
                out += '.';
                out.append(all, all.size() - static_cast<size_t>(decimals));
            }
            if (std::signbit(x) && scaled != 0)
                out.insert(out.begin(), '-');
            return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
        }
    }

    // std::to_chars prints the decimal expansion of a double exactly, rounded only at the
    // precision asked for, always with a point (the C library's printf would follow LC_NUMERIC and
    // write a comma on a Polish desktop). The digit after the last kept one then decides: 5 or
    // more means the rest is at least half a unit, which goes away from zero. Printing 40 digits
    // suffices unless every digit after that one is a 9 (the rounding at the 40th could carry into
    // it); then print all of them (a double has at most 1074 fractional digits).
    const auto print = [x](int precision) {
        char buf[1500];
        const auto done =
            std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, precision);
        return std::string(buf, done.ptr);
    };
    std::string digits = print(40);
    size_t point = digits.find('.');
    const size_t decider = point + 1 + static_cast<size_t>(decimals);
    if (digits.find_first_not_of('9', decider + 1) == std::string::npos) {
        digits = print(1100);
        point = digits.find('.');
    }
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, static_cast<size_t>(decimals));
    const bool roundUp = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';

    std::string all = intPart + frac;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') {
            all[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(i)];
    }
    std::string out = all.substr(0, all.size() - static_cast<size_t>(decimals));
    if (decimals > 0) {
        // Appended in two steps: g++ 12 at -O3 warns (-Wrestrict) about `"." + std::string&&`.
        out += '.';
        out.append(all, all.size() - static_cast<size_t>(decimals));
    }
    const bool isZero = all.find_first_not_of('0') == std::string::npos;
    if (std::signbit(x) && !isZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString RtoStr(double x) {
    return formatFixed(x, 3);
}

QString ItoStr(int i) {
    return QString::number(i);
}

namespace {

// The number at the start of the Latin-1 text [s, end), as readReal reads it.
double readLeadingNumber(const char* s, const char* end) {
    while (s < end && (*s == ' ' || *s == '\t'))
        ++s;
    bool negative = false;
    if (s < end && (*s == '+' || *s == '-')) {
        negative = *s == '-';
        ++s;
    }
    // Longest leading number: digits, optional point with digits, optional exponent.
    const char* start = s;
    const char* p = s;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    bool haveDigits = p > start;
    if (p < end && *p == '.') {
        const char* q = p + 1;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        if (q > p + 1 || haveDigits) {
            haveDigits = haveDigits || q > p + 1;
            p = q;
        }
    }
    if (!haveDigits)
        return 0.0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        const char* expDigits = q;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        if (q > expDigits)
            p = q;
    }
    double value = 0.0;
    const auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small (a negative exponent) gives zero.
        const std::string_view number(start, static_cast<size_t>(p - start));
        value = number.find("e-") != std::string_view::npos ||
                        number.find("E-") != std::string_view::npos
                    ? 0.0
                    : HUGE_VAL;
    }
    return negative ? -value : value;
}

} // namespace

double readReal(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return readLeadingNumber(bytes.constData(), bytes.constData() + bytes.size());
}

std::optional<double> readTypedNumber(const QString& typed) {
    // A file holds hundreds of numbers: the text is checked and read in one pass over a copy of
    // its characters, with a comma taken as the decimal point.
    const QStringView text = QStringView(typed).trimmed();
    if (text.isEmpty())
        return 0.0;
    const qsizetype n = text.size();
    std::array<char, 64> small;
    std::string large;
    char* chars = small.data();
    if (n > static_cast<qsizetype>(small.size())) {
        large.resize(static_cast<size_t>(n));
        chars = large.data();
    }
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = text[k].unicode();
        if (c > 0x7f)
            return std::nullopt;
        chars[k] = c == u',' ? '.' : static_cast<char>(c);
    }
    qsizetype i = 0;
    if (chars[i] == '+' || chars[i] == '-')
        ++i;
    const auto digits = [chars, n](qsizetype& at) {
        const qsizetype from = at;
        while (at < n && chars[at] >= '0' && chars[at] <= '9')
            ++at;
        return at - from;
    };
    qsizetype mantissa = digits(i);
    if (i < n && chars[i] == '.') {
        ++i;
        mantissa += digits(i);
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < n && (chars[i] == 'e' || chars[i] == 'E')) {
        ++i;
        if (i < n && (chars[i] == '+' || chars[i] == '-'))
            ++i;
        if (digits(i) == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    const double value = readLeadingNumber(chars, chars + n);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString cut10(const QString& text) {
    return text.left(10);
}

double readReal10(const QString& text) {
    return readReal(text.left(10));
}

QString sumToStr(double x) {
    return formatFixed(x, 2);
}

QString commaToPoint(QString typed) {
    return typed.replace(QLatin1Char(','), QLatin1Char('.'));
}

bool readsAsZero(const QString& text) {
    // Only a number is 0: a text that is not a number stays, to be refused when it is read.
    const std::optional<double> value = readTypedNumber(text);
    return value && *value == 0.0;
}

QString shortestDecimal(double x) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, static_cast<qsizetype>(result.ptr - buf));
}

QString scientific23(double x) {
    char digits[64];
    const auto done = std::to_chars(digits, digits + sizeof digits, std::fabs(x),
                                    std::chars_format::scientific, 14); // "2.65312500000000e-01"
    const QString text = QString::fromLatin1(digits, done.ptr - digits).toUpper();
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const int exponent = text.mid(e + 1).toInt();
    return (std::signbit(x) ? QStringLiteral("-") : QStringLiteral(" ")) + text.left(e) +
           QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
}

} // namespace tv
