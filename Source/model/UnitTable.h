#pragma once

// A table of the units a quantity can be shown in, read from the label resources: unit k
// of the table whose labels start at firstLabel is named by label firstLabel + 3k, has the
// abbreviation firstLabel + 3k + 1 and the factor written as decimal text at
// firstLabel + 3k + 2.

#include "model/UnitInfo.h"
#include "platform/storage/Resources.h"

#include <vector>

using UnitTable = std::vector<UnitInfo>;

inline constexpr long MAX_UNITS_PER_TABLE = 33;

inline constexpr long MASS_UNITS_LABEL = 1000;
inline constexpr long DISTANCE_UNITS_LABEL = 1100;
inline constexpr long SPEED_UNITS_LABEL = 1200;
inline constexpr long TIME_UNITS_LABEL = 1300;

// Appends the table's units to table, up to the first unit that lacks one of its three
// labels. A factor that is not a real, positive number becomes 1.0. The unit menu field is
// built from the finished table, one item a unit in table order.
void ReadUnitTable(const BResources* resources, long firstLabel, UnitTable* table);

// The abbreviation of the unit whose factor is closest to uval by ratio; a tie keeps the
// earlier unit. "X" when no unit is closer than infinitely far: an empty table, a uval of 0
// or NaN. The text stays owned by the table.
const char* UnitAbbrev(double uval, const UnitTable& table);
