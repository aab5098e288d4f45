#pragma once

// Display units. A quantity is always held in its base unit (metre, metre per second,
// second, and m³/s² for a mass, which is kept as G·M); the user sees it divided by the
// size of a display unit, its uval.

#include <cmath>

// A uval must be a real, positive size.
constexpr bool valid_uval(double uval)
{
    return uval > 0 && uval < INFINITY;
}

// The units that new systems and epochs, and stored ones that lack a unit, are shown in.
inline constexpr double MASS_UVAL_PREF = 1.3271244e20; // solar masses
inline constexpr double RADIUS_UVAL_PREF = 6378137.0; // Earth radii
inline constexpr double POSITION_UVAL_PREF = 149597870660.0; // astronomical units
inline constexpr double SPEED_UVAL_PREF = 1731456.8363; // astronomical units per day
inline constexpr double TIME_UVAL_PREF = 31556925.2; // years
