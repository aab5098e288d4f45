/*
 * Appends each range of labels to its own table, so a second Read would add the units again.
 */
#include "model/UnitTables.h"

void UnitTables::Read(const BResources* resources)
{
    ReadUnitTable(resources, MASS_UNITS_LABEL, &massUnits);
    ReadUnitTable(resources, DISTANCE_UNITS_LABEL, &distanceUnits);
    ReadUnitTable(resources, SPEED_UNITS_LABEL, &speedUnits);
    ReadUnitTable(resources, TIME_UNITS_LABEL, &timeUnits);
}
