#pragma once

// The pop-up menu of the units a quantity can be shown in; its marked item is the chosen
// unit.

#include "Interface Widgets/MyPopUpMenu.h"

class UnitMenu : public MyPopUpMenu {
public:
    // The application builds every unit menu with this name, in radio mode, without
    // taking the marked item's label (the bar shows its abbreviation).
    static constexpr const char* NAME = "Number unit menu";

    UnitMenu(const char* name, bool radioMode = true, bool labelFromMarked = false);
    explicit UnitMenu(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    // The marked unit's size, or 1 when no unit is marked.
    double Uval() const;
    // Marks the unit of exactly that size or, when none has it, the nearest by ratio.
    void SetUval(double uval);
};
