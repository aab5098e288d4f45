/*
 * Loads the unit tables from the embedded resources and looks units up in them by exact name or
 * abbreviation, returning false when there is no match.
 */
#include "BatchUnits.h"

#include "platform/storage/Resources.h"

#include <sstream>
#include <vector>

BatchUnits::BatchUnits()
{
    BResources resources(embedded_resources());
    tables.Read(&resources);
}

bool BatchUnits::KilogramFactor(double* factor) const
{
    for (const UnitInfo& unit : tables.MassUnits()) {
        if (unit.name == "Kilograms") {
            *factor = unit.factor;
            return true;
        }
    }
    return false;
}

bool BatchUnits::Choose(const std::string& text, ChosenUnits* units, std::string* error) const
{
    std::vector<std::string> names;
    std::stringstream in(text);
    for (std::string name; std::getline(in, name, ',');)
        names.push_back(name);
    // The upper limit also keeps k inside the four slots. With three names the time slot is not
    // visited, and units->time stays as the caller set it.
    if (names.size() < 3 || names.size() > 4) {
        *error = "--units needs MASS,DISTANCE,SPEED[,TIME], not " + text;
        return false;
    }
    struct Slot {
        const char* what;
        const UnitTable* table;
        UnitInfo* unit;
    };
    const Slot slots[]
        = { { "mass", &tables.MassUnits(), &units->mass }, { "distance", &tables.DistanceUnits(), &units->distance },
              { "speed", &tables.SpeedUnits(), &units->speed }, { "time", &tables.TimeUnits(), &units->time } };
    // A unit is stored as soon as it is found, so a failure at the third name leaves mass and
    // distance already changed.
    for (size_t k = 0; k < names.size(); k++) {
        const UnitInfo* found = nullptr;
        std::string known;
        // The loop runs to the end even after a match, since a failure needs the complete list of
        // abbreviations in its message.
        for (const UnitInfo& unit : *slots[k].table) {
            known += (known.empty() ? "" : ", ") + std::string(unit.abbreviation.String());
            if (names[k] == unit.abbreviation.String())
                found = &unit;
        }
        if (found == nullptr) {
            *error = "--units has no " + std::string(slots[k].what) + " unit " + names[k] + " (" + known + ")";
            return false;
        }
        *slots[k].unit = *found;
    }
    return true;
}
