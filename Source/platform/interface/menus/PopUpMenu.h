#pragma once

// A menu that pops up from a menu field. By default it is in radio mode and its field
// shows the label of its marked item; it opens with that item over the field.

#include "platform/interface/menus/Menu.h"

class BPopUpMenu : public BMenu {
public:
    BPopUpMenu(
        const char* name, bool radioMode = true, bool labelFromMarked = true, menu_layout layout = B_ITEMS_IN_COLUMN);
    explicit BPopUpMenu(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

protected:
    // In a menu field with a marked item: where the marked item's label lies over the
    // label in the field's bar. Otherwise as any menu.
    BPoint ScreenLocation() override;
};
