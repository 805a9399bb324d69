#include "core/errors.h"
#include "core/numbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace tv;

TEST(RtoStr, RoundsTheExactValueHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.000"},
        {2.5, "2.500"},
        {0.4, "0.400"},
        {12, "12.000"},
        {-0.25, "-0.250"},
        {1.0625, "1.063"},   // an exact tie goes away from zero
        {-1.0625, "-1.063"}, // also below zero
        {2.0625, "2.063"},   // not to the even neighbour
        {1.0005, "1.000"},   // the double lies just below the tie
        {0.0005, "0.001"},   // the double lies just above it
        {0.9995, "1.000"},   // just above the tie, carries into the integer part
        {9.9995, "9.999"},   // just below it
        {9.99951, "10.000"},
        {1000000, "1000000.000"},
        {-0.0001, "0.000"}, // no minus sign on a
                            // zero text
        {1.6, "1.600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtoStr(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Values with no more decimals than printed take a short way; it must give the C library's
// digits (no rounding happens there, so the rules agree), signs and leading zeros included.
TEST(RtoStr, ValuesWithFewDecimalsPrintAsTheCLibraryDoes) {
    std::setlocale(LC_NUMERIC, "C");
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int k = 0; k < 20000; ++k) {
        const int decimals = static_cast<int>(next() % 7);
        const int shift = static_cast<int>(next() % 12);
        const double magnitude = static_cast<double>(next() % 2000000) / (1 << shift);
        const double x = (next() % 2 ? -1 : 1) * magnitude / (k % 3 == 0 ? 1 : 1000);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, x);
        const double scaled = std::fabs(x) * std::pow(10.0, decimals);
        if (scaled != std::trunc(scaled))
            continue; // a value the exact rule rounds, tested above
        std::string want = expected;
        if (want.rfind("-", 0) == 0 && want.find_first_not_of("-0.") == std::string::npos)
            want.erase(0, 1); // no minus sign on a zero text
        ASSERT_EQ(formatFixed(x, decimals).toStdString(), want) << x << " " << decimals;
    }
    EXPECT_EQ(RtoStr(-0.0), QStringLiteral("0.000"));
    EXPECT_EQ(formatFixed(-3, 0), QStringLiteral("-3"));
    EXPECT_EQ(formatFixed(0.5, 1), QStringLiteral("0.5"));
    EXPECT_EQ(formatFixed(-0.05, 2), QStringLiteral("-0.05"));
}

TEST(RtoStr, VariantsAndOtherForms) {
    EXPECT_EQ(cut10(RtoStr(1000000)), QStringLiteral("1000000.00"));
    EXPECT_EQ(sumToStr(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(sumToStr(1600), QStringLiteral("1600.00"));
    EXPECT_EQ(ItoStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(ItoStr(30), QStringLiteral("30"));
    EXPECT_EQ(shortestDecimal(25), QStringLiteral("25"));
    EXPECT_EQ(shortestDecimal(2.5), QStringLiteral("2.5"));
}

TEST(ReadReal, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"1.5", 1.5}, {"  -2.5e2", -250}, {"+3", 3},       {"12.000", 12},
        {"1,5", 1},   {"abc", 0},   {"12abc", 12},      {"1e", 1},       {".5", 0.5},
        {"0.000", 0}, {"-", 0},     {"5.", 5},          {"1E-3", 0.001},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readReal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ReadReal, FirstTenCharacters) {
    EXPECT_DOUBLE_EQ(readReal10(QStringLiteral("1234567.891")), 1234567.89);
    EXPECT_DOUBLE_EQ(readReal10(QStringLiteral("0.1234567891")), 0.12345678);
}

TEST(Divide, RaisesTheTwoRunTimeTexts) {
    EXPECT_DOUBLE_EQ(divide(6, 3), 2);
    try {
        divide(1, 0);
        FAIL();
    } catch (const DesignError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Floating point division by zero"));
    }
    try {
        divide(0, 0);
        FAIL();
    } catch (const DesignError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid floating point operation"));
    }
}

// A Polish desktop: the C library writes and reads a decimal comma there, the program's texts
// keep the point.
TEST(NumberTexts, AreTheSameUnderThePolishLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"), nullptr)
        << "the locale pl_PL.UTF-8 is missing: tools/install-deps.sh makes it";
    EXPECT_EQ(RtoStr(2.4), QStringLiteral("2.400"));
    EXPECT_EQ(RtoStr(0.9995), QStringLiteral("1.000"));
    EXPECT_EQ(formatFixed(84.9, 1), QStringLiteral("84.9"));
    EXPECT_EQ(sumToStr(1600), QStringLiteral("1600.00"));
    EXPECT_EQ(scientific23(0.2653125), QStringLiteral(" 2.65312500000000E-0001"));
    EXPECT_EQ(shortestDecimal(2.5), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(readReal(QStringLiteral("2.4")), 2.4);
    EXPECT_EQ(readTypedNumber(QStringLiteral("2,4")), 2.4);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
