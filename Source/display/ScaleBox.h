#pragma once

// The scale of a projection said as a length: "Make [the window width] be [2] [AU]". A
// menu of the reference lengths, a number and a distance unit.

#include "Interface Widgets/UnitMenuBox.h"

class BPopUpMenu;
class MyMenuField;

class ScaleBox : public UnitMenuBox {
public:
    // quantity in metres, shown in the unit of size uval; the menu's unit archive may be
    // null (the box then counts in metres).
    ScaleBox(long refTo, double quantity, double uval, const BMessage* unitMenuArchive);

    // The reference items ('strf') and the unit items ('unit') post to the target.
    void AimAt(BLooper* target);

    void SetRefTo(long ref);
    // The marked reference (1 to 5); when none is, "Window Width" is marked and answered.
    long RefTo();
    // Shows the length, given in metres, in the current unit.
    void SetQuantity(double metres);
    // Commits the typed text; the length in metres.
    double Quantity();
    // Changes the unit, keeping the length.
    void SetUval(double uval);
    double Uval() const { return UnitMenuBox::Uval(); }

private:
    void Arrange();

    BPopUpMenu* refMenu;
    MyMenuField* refField;
    NumberTextControl* value;
};
