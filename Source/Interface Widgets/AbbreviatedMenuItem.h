#pragma once

// A menu item with a short form of its label, which the bar of its menu field shows when
// the item is chosen ("km" for "Kilometers"). The abbreviation travels in the item's message
// as "abbrev".

#include "platform/interface/menus/MenuItem.h"
#include "platform/support/String.h"

class AbbreviatedMenuField;

class AbbreviatedMenuItem : public BMenuItem {
public:
    // A null abbreviation is the label's first character.
    AbbreviatedMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0,
        const char* abbreviation = nullptr);
    explicit AbbreviatedMenuItem(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    const char* Abbreviation() const { return abbreviation.String(); }
    void SetAbbreviation(const char* abbreviation);
    status_t SetMessage(BMessage* message) override;
    void SetMarked(bool marked) override;
    // Forgets the menu, bar item and field found when the item was first marked, for an item
    // that moves to another menu.
    void ResetAbbreviationTargets();

    // Archived abbreviations longer than this are cut: they come from files.
    static constexpr int32 MAX_ABBREVIATION_BYTES = 64;

private:
    void FindTargets();

    BString abbreviation;
    bool targetsFound = false;
    AbbreviatedMenuField* field = nullptr;
    BMenuItem* superitem = nullptr;
};

// The first character of a label: its first byte and, when that starts a character of
// several bytes, the continuation bytes that follow, never past the label's end. A label
// that starts with a continuation byte gives "".
BString first_character(const char* label);
