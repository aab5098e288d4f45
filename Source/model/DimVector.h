#pragma once

// A vector quantity in its base unit together with the size of the unit that all three
// components are shown in.

#include "model/ThreeVector.h"
#include "model/Uval.h"

struct DimVector {
    ThreeVector vector;
    double uval = 1.0;

    constexpr DimVector() = default;
    constexpr DimVector(ThreeVector v, double uval_)
        : vector(v)
    {
        SetUval(uval_);
    }
    constexpr DimVector(double x, double y, double z, double uval_)
        : vector(x, y, z)
    {
        SetUval(uval_);
    }

    // A uval that is not a real, positive size leaves the old one.
    constexpr void SetUval(double u)
    {
        if (valid_uval(u))
            uval = u;
    }

    constexpr bool operator==(const DimVector& o) const { return vector == o.vector && uval == o.uval; }
    constexpr bool operator!=(const DimVector& o) const { return !(*this == o); }
};
