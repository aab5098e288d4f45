/*
 * Turns doubles into text and into whole numbers. The text is made by letting to_chars round once
 * in scientific form, splitting that into sign, digits and exponent, and placing the decimal point
 * by hand.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// More digits than a double holds only spell out its binary value; the cap keeps the
// text, and the buffer it is made in, bounded.
constexpr long MAX_DIGITS = 60;

} // namespace

BString print_double(double value, long digits, long minExp, long maxExp)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    digits = std::clamp(digits, 1L, MAX_DIGITS);

    // d.ddde±x, rounded as formatted output rounds; to_chars needs no locale.
    char buffer[MAX_DIGITS + 16];
    // One digit stands before the point, hence digits - 1. Sign, point and an exponent such as
    // e+308 add at most 7 characters, so the 16 spare ones suffice.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, (int)digits - 1);
    std::string text(buffer, written.ptr);
    bool negative = text[0] == '-';
    size_t ePosition = text.find('e');
    std::string mantissa;
    for (size_t i = negative ? 1 : 0; i < ePosition; i++)
        if (text[i] != '.')
            mantissa += text[i];
    // Read after rounding, which can raise it: 9.99 with 2 digits is 1.0e+01, so e is 1 and the
    // result is 10.
    long e = std::strtol(text.c_str() + ePosition + 1, nullptr, 10);

    std::string result = negative ? "-" : "";
    if (e < minExp || e > maxExp) {
        result += mantissa[0];
        result += '.';
        result += mantissa.substr(1);
        result += 'e';
        result += std::to_string(e);
    } else if (e < 0) {
        // 0.00123 with 3 digits has e = -3 and digits 123: two zeros go in between.
        result += "0.";
        result.append((size_t)(-e - 1), '0');
        result += mantissa;
    } else if (e < digits - 1) {
        result += mantissa.substr(0, (size_t)e + 1);
        result += '.';
        result += mantissa.substr((size_t)e + 1);
    } else {
        // The digits end at or before the units place: 1200 with 2 digits has e = 3, so 12 gains
        // two zeros.
        result += mantissa;
        result.append((size_t)(e + 1 - digits), '0');
    }
    return BString(std::move(result));
}

double round_to_unit(double x)
{
    return std::floor(x + 0.5);
}

int32 round_to_int(double x)
{
    double rounded = round_to_unit(x);
    if (std::isnan(rounded))
        return 0;
    constexpr double lowest = std::numeric_limits<int32>::min();
    constexpr double highest = std::numeric_limits<int32>::max();
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined.
    return (int32)std::clamp(rounded, lowest, highest);
}
