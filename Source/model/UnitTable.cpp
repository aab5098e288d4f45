/*
 * Builds unit tables from consecutive text resources and picks the unit that best fits a given
 * size. Each unit takes three labels, and its factor is parsed without regard to locale, then
 * checked before it enters the table.
 */
#include "model/UnitTable.h"

#include "model/ResourceText.h"
#include "model/Uval.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The number that the text starts with, after any blanks and a plus sign; 0 when it
// starts with none.
// Unlike strtod, this reads the same in every locale.
double ParseFactor(const BString& text)
{
    const char* start = text.String();
    const char* end = start + text.Length();
    while (start < end && std::strchr(" \t\n", *start) != nullptr)
        start++;
    if (start < end && *start == '+')
        start++;
    double value = 0;
    // Text after the number is ignored. A number too large for a double also gives 0, which
    // ReadUnitTable then turns into 1.0.
    if (std::from_chars(start, end, value).ec != std::errc())
        return 0;
    return value;
}

} // namespace

void ReadUnitTable(const BResources* resources, long firstLabel, UnitTable* table)
{
    // 33 units use 99 labels, so a table starting at 1000 ends at 1098, short of the next one at
    // 1100.
    for (long k = 0; k < MAX_UNITS_PER_TABLE; k++) {
        UnitInfo unit;
        BString factorText;
        // For firstLabel 1100 and k = 2, the name is 1106, the abbreviation 1107 and the factor
        // 1108.
        long first = firstLabel + 3 * k;
        if (!LoadResourceText(resources, first, &unit.name)
            || !LoadResourceText(resources, first + 1, &unit.abbreviation)
            || !LoadResourceText(resources, first + 2, &factorText))
            return;
        unit.factor = ParseFactor(factorText);
        if (!valid_uval(unit.factor))
            unit.factor = 1.0;
        table->push_back(unit);
    }
}

const char* UnitAbbrev(double uval, const UnitTable& table)
{
    double best = INFINITY;
    const char* result = "X";
    for (const UnitInfo& unit : table) {
        // The larger over the smaller, so at least 1: for a uval of 1000, factor 60 gives 16.7 and
        // 3600 gives 3.6, so 3600 wins.
        double ratio = unit.factor < uval ? uval / unit.factor : unit.factor / uval;
        if (ratio < best) {
            best = ratio;
            result = unit.abbreviation.String();
        }
    }
    return result;
}
