#pragma once

// An item of a unit menu: a unit's name, its abbreviation and its size in base units. The
// item's message carries the size as "Units Pref".

#include "Interface Widgets/AbbreviatedMenuItem.h"

class UnitMenuItem : public AbbreviatedMenuItem {
public:
    UnitMenuItem(const char* name, const char* abbreviation, double uval, BMessage* message, char shortcut = 0,
        uint32 modifiers = 0);
    explicit UnitMenuItem(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    status_t SetMessage(BMessage* message) override;
    // A size that is not real and positive is ignored.
    void SetUval(double uval);
    double Uval() const { return uval; }

private:
    double uval = 1.0;
};
