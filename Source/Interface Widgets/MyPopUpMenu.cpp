/*
 * Works out where a pop-up menu opens and archives its alignment along with it. ScreenLocation
 * uses the mouse position, the marked item's frame and popUpAlignment, and falls back on the kit's
 * placement when one of its conditions is not met.
 */
#include "Interface Widgets/MyPopUpMenu.h"

#include "Interface Widgets/MyMenu.h"
#include "platform/app/Message.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/menus/MenuItem.h"

#include <cmath>

namespace {

constexpr const char* ALIGNMENT_FIELD = "pop-up alignment";

} // namespace

MyPopUpMenu::MyPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BPopUpMenu(name, radioMode, labelFromMarked, layout)
{
}

MyPopUpMenu::MyPopUpMenu(BMessage* archive)
    : BPopUpMenu(archive)
    , popUpAlignment(archived_alignment(archive, ALIGNMENT_FIELD))
{
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(MyPopUpMenu)

status_t MyPopUpMenu::Archive(BMessage* into, bool deep) const
{
    status_t result = BPopUpMenu::Archive(into, deep);
    if (result == B_OK)
        result = into->AddInt32(ALIGNMENT_FIELD, (int32)popUpAlignment);
    return archive_class_name(into, result, "MyPopUpMenu");
}

bool MyPopUpMenu::AddItem(uint32 what, const char* label, BLooper* target, char shortcut)
{
    BMenuItem* item = label ? new BMenuItem(label, new BMessage(what), shortcut) : nullptr;
    return MyMenu::AddAimedItem(this, item, target);
}

BPoint MyPopUpMenu::ScreenLocation()
{
    // The flag serves for one opening only; clearing it here lets the next one follow the mouse
    // again.
    if (ignoreMouse) {
        ignoreMouse = false;
        return BPopUpMenu::ScreenLocation();
    }
    BMenuItem* marked = FindMarked();
    // Left alignment also takes the kit's placement, so the code below handles only the centre and
    // the right end.
    if (!IsLabelFromMarked() || marked == nullptr || popUpAlignment == B_ALIGN_LEFT || Window() == nullptr)
        return BPopUpMenu::ScreenLocation();
    BPoint mouse;
    uint32 buttons = 0;
    GetMouse(&mouse, &buttons, false);
    ConvertToScreen(&mouse);
    BRect frame = marked->Frame();
    BPoint spot((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    if (popUpAlignment == B_ALIGN_RIGHT) {
        float right = 0;
        GetItemMargins(nullptr, nullptr, &right, nullptr);
        spot.x = frame.right - right / 2;
    }
    // Subtracting the spot inside the menu from the mouse's screen position gives the menu's top
    // left corner. With the mouse at x 300 and an item from 0 to 100, centring gives 250; right
    // alignment with a margin of 10 gives 300 - 95 = 205.
    return BPoint(std::round(mouse.x - spot.x), std::round(mouse.y - spot.y));
}
