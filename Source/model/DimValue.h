#pragma once

// A quantity in its base unit together with the size of the unit it is shown in.

#include "model/Uval.h"

struct DimValue {
    double value = 0;
    double uval = 1.0;

    constexpr DimValue() = default;
    constexpr DimValue(double value_, double uval_)
        : value(value_)
    {
        SetUval(uval_);
    }

    // A uval that is not a real, positive size leaves the old one.
    constexpr void SetUval(double u)
    {
        if (valid_uval(u))
            uval = u;
    }

    constexpr bool operator==(const DimValue& o) const { return value == o.value && uval == o.uval; }
    constexpr bool operator!=(const DimValue& o) const { return !(*this == o); }
};
