/*
 * Checks number formatting and rounding against tables of expected results. A row holds an input
 * and its exact text or value, and a failure prints the input so that the row can be found.
 * Formatted texts are compared whole, so padding zeros and the form of the exponent count too.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PrintDouble, WritesFixedSignificantDigitsInPlainOrExponentNotation)
{
    // The exponent is judged after rounding: at five digits 99999.7 becomes 1.0000e5, past maxExp
    // 4, while 99999.4 stays 99999. Places beyond the precision are filled with zeros, as in
    // 1234600, and a digit count of 0 acts as 1, so 12345 gives 10000.
    struct Case {
        double value;
        long digits, minExp, maxExp;
        const char* text;
    } cases[] = {
        { 0.0, 5, -3, 4, "0.0000" },
        { 1.5, 5, -3, 4, "1.5000" },
        { -0.5, 5, -3, 4, "-0.50000" },
        { 12.3, 5, -3, 4, "12.300" },
        { 0.00123, 5, -3, 4, "0.0012300" },
        { 12345.678, 5, -3, 4, "12346" },
        { 1234567.8, 5, -3, 6, "1234600" },
        { 123456.7, 5, -3, 4, "1.2346e5" },
        { 0.000123, 5, -3, 4, "1.2300e-4" },
        { 99999.7, 5, -3, 4, "1.0000e5" },
        { 99999.4, 5, -3, 4, "99999" },
        { -123456.7, 5, -3, 4, "-1.2346e5" },
        { -0.000123, 5, -3, 4, "-1.2300e-4" },
        { 6.672e-11, 6, -3, 5, "6.67200e-11" },
        { 999999.0, 6, -3, 5, "999999" },
        { 1234567.0, 6, -3, 5, "1.23457e6" },
        { 1e300, 3, -3, 4, "1.00e300" },
        { 7.0, 1, -3, 4, "7" },
        { 0.7, 1, -3, 4, "0.7" },
        { 12345.0, 0, -3, 4, "10000" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(print_double(c.value, c.digits, c.minExp, c.maxExp).String(), c.text) << c.value;
}

TEST(PrintDouble, NamesValuesThatAreNoNumbers)
{
    EXPECT_STREQ(print_double(NAN, 5, -3, 4).String(), "NaN");
    EXPECT_STREQ(print_double(INFINITY, 5, -3, 4).String(), "Inf");
    EXPECT_STREQ(print_double(-INFINITY, 5, -3, 4).String(), "-Inf");
}

TEST(PrintDouble, BoundsAHugeDigitCount)
{
    // Far more digits than a double holds: the text must stay short yet begin with the right ones.
    BString text = print_double(1.0 / 3, 1000000, -100, 100);
    EXPECT_LT(text.Length(), 100);
    EXPECT_EQ(text.FindFirst("0.333333333333333"), 0);
}

TEST(Rounding, RoundsHalvesUpAndClampsToInt32)
{
    // Halves go towards positive infinity, so 2.5 gives 3 but -2.5 gives -2.
    struct Case {
        double x, rounded;
    } cases[] = { { 2.5, 3 }, { -2.5, -2 }, { 2.49, 2 }, { -0.6, -1 }, { 0, 0 } };
    for (const Case& c : cases) {
        EXPECT_EQ(round_to_unit(c.x), c.rounded) << c.x;
        EXPECT_EQ(round_to_int(c.x), (int32)c.rounded) << c.x;
    }
    // C++ leaves casting such doubles to int32 undefined, so these need results of their own.
    EXPECT_EQ(round_to_int(1e20), std::numeric_limits<int32>::max());
    EXPECT_EQ(round_to_int(-1e20), std::numeric_limits<int32>::min());
    EXPECT_EQ(round_to_int(NAN), 0);
}
