#pragma once

// The program's unit tables as orvane-batch uses them: the factor of the kilogram, by
// which masses kept as G·M become kilograms, and the units a user names by abbreviation.

#include "model/UnitTables.h"

#include <string>

// The units of info --bodies: a factor for each quantity, with its abbreviation.
struct ChosenUnits {
    UnitInfo mass { 0, "kg", "Kilograms" };
    UnitInfo distance { 1, "m", "Meters" };
    UnitInfo speed { 1, "m/s", "Meters/Second" };
    // Empty abbreviation: each epoch's own time unit.
    UnitInfo time { 0, "", "" };
};

class BatchUnits {
public:
    // Reads the tables from the program's resources.
    BatchUnits();

    // The factor of the mass unit "Kilograms"; false when the table lacks it.
    bool KilogramFactor(double* factor) const;
    // "M,D,S" or "M,D,S,T", units by abbreviation; false, with error, for a unit the
    // tables do not hold.
    bool Choose(const std::string& text, ChosenUnits* units, std::string* error) const;
    const UnitTables& Tables() const { return tables; }

private:
    UnitTables tables;
};
