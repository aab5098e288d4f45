#pragma once

// A logarithmic mapping for the tests of logarithmic boxes: slider positions 0 to
// 10,000,000 over four decades of values, 1 to 10,000.

#include <cmath>

inline long FourDecadePosition(long value)
{
    return value > 0 ? std::lround(std::log10((double)value) * 2.5e6) : 0;
}

inline long FourDecadeValue(long position)
{
    return std::lround(std::pow(10.0, (double)position / 2.5e6));
}
