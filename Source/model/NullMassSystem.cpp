/*
 * Answers position, velocity, mass and radius with NaN, so arithmetic on an absent system yields
 * NaN, not a plausible number.
 */
#include "model/NullMassSystem.h"

#include <cmath>

ThreeVector NullMassSystem::Position() const
{
    return { NAN, NAN, NAN };
}

ThreeVector NullMassSystem::Velocity() const
{
    return { NAN, NAN, NAN };
}

double NullMassSystem::M() const
{
    return NAN;
}

double NullMassSystem::Radius() const
{
    return NAN;
}
