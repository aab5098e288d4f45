#pragma once

// The application's four unit tables, for masses, distances, speeds and times.

#include "model/UnitTable.h"

class UnitTables {
public:
    // Reads the four tables, in the order mass, distance, speed, time.
    void Read(const BResources* resources);

    const UnitTable& MassUnits() const { return massUnits; }
    const UnitTable& DistanceUnits() const { return distanceUnits; }
    const UnitTable& SpeedUnits() const { return speedUnits; }
    const UnitTable& TimeUnits() const { return timeUnits; }

    const char* MassUnitAbbrev(double uval) const { return UnitAbbrev(uval, massUnits); }
    const char* DistanceUnitAbbrev(double uval) const { return UnitAbbrev(uval, distanceUnits); }
    const char* SpeedUnitAbbrev(double uval) const { return UnitAbbrev(uval, speedUnits); }
    // Epoch times are written with this abbreviation.
    const char* TimeUnitAbbrev(double uval) const { return UnitAbbrev(uval, timeUnits); }

private:
    UnitTable massUnits;
    UnitTable distanceUnits;
    UnitTable speedUnits;
    UnitTable timeUnits;
};
