#pragma once

// What the number and vector boxes share: a framed box with a unit menu field rebuilt from
// an application archive, and the way it lays its menu field out beside a text control.

#include "Interface Widgets/ArrangedBox.h"

class AbbreviatedMenuField;
class NumberTextControl;
class UnitMenu;

class UnitMenuBox : public ArrangedBox {
public:
    // The unit value of the marked unit, or 1 without a menu.
    double Uval() const;

    AbbreviatedMenuField* MenuField() const { return menuField; }
    UnitMenu* Menu() const { return unitMenu; }

protected:
    // Rebuilds the menu field from the archive when there is one.
    UnitMenuBox(const char* name, const char* label, const BMessage* unitArchive);

    // Puts the menu field HORI_SPACE right of the control, beside its field.
    void PlaceMenuField(const NumberTextControl* control, float contentTop, float contentHeight);
    float MenuFieldWidth() const;
    float MenuFieldHeight() const;
    // Aims the menu's items at the box.
    void AimMenuAtBox();
    // Moves the menu field right by dx, after the controls left of it, and widens the box
    // by as much.
    void MoveMenuFieldAndWiden(float dx);
    // Keeps the arranged size and takes it at once.
    void SetPreferredSize(float width, float height);

private:
    AbbreviatedMenuField* menuField = nullptr;
    UnitMenu* unitMenu = nullptr;
};
