#pragma once

// One unit of a unit table: its size in base units, and how the user sees it named.

#include "platform/support/String.h"

struct UnitInfo {
    double factor = 1.0;
    BString abbreviation;
    BString name;
};
