/*
 * Builds menus once as live objects and flattens them into BMessage archives held by the
 * application, from which further copies can be made. Each builder fills a menu, wraps it in a
 * field or item on the stack, empties the destination message and archives into it.
 * MenuItemFromArchive goes the other way, turning such an archive into a new item and aiming its
 * entries at the caller's target.
 */
#include "app/SimApp.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/BitmapMenuItem.h"
#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyMenuItem.h"
#include "Interface Widgets/UnitMenu.h"
#include "Interface Widgets/UnitMenuItem.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Bitmap.h"

#include <memory>
#include <new>

namespace {

constexpr int32 MINI_ICON_BYTES = 16 * 16 * 4;

// A shortcut is the first character of its label.
char Shortcut(const char* label)
{
    // A null label gives 0, the same value the menus pass for entries without a shortcut.
    return label ? label[0] : 0;
}

void ArchiveUnitMenuField(const UnitTable& table, BMessage* archive)
{
    auto* menu = new UnitMenu(UnitMenu::NAME, true, false);
    for (const UnitInfo& unit : table)
        menu->AddItem(
            new UnitMenuItem(unit.name.String(), unit.abbreviation.String(), unit.factor, new BMessage(UNIT_CHOSEN)));
    AbbreviatedMenuField field("Unit menu field", "", menu);
    // Archiving adds fields to what is already there, so a second call without this would leave
    // duplicate entries.
    archive->MakeEmpty();
    // The deep flag takes the menu and its unit items along with the field.
    field.Archive(archive, true);
    archive->what = 'ARCV';
}

} // namespace

void SimApp::MakeUnitArchives()
{
    ArchiveUnitMenuField(units.MassUnits(), &massUnitArchive);
    ArchiveUnitMenuField(units.DistanceUnits(), &distanceUnitArchive);
    ArchiveUnitMenuField(units.SpeedUnits(), &speedUnitArchive);
    ArchiveUnitMenuField(units.TimeUnits(), &timeUnitArchive);
}

void SimApp::MakeAppMenuArchive()
{
    auto* menu = new MyMenu("Orvane");
    menu->AddItem(NEW_SIMULATION, InterfaceLabel(2800), this, Shortcut(InterfaceLabel(2801)));
    auto* open = new BMessage(OPEN_DOCUMENT);
    open->AddPointer("Simulation", nullptr);
    MyMenu::AddAimedItem(menu, new MyMenuItem(InterfaceLabel(2802), open, Shortcut(InterfaceLabel(2803))), this);
    menu->AddSeparatorItem();
    menu->AddItem(B_ABOUT_REQUESTED, InterfaceLabel(2804), this, 0);
    menu->AddItem(CLEAR_DEFAULT_RESPONSES, InterfaceLabel(2807), this, 0);
    menu->AddSeparatorItem();
    menu->AddItem(B_QUIT_REQUESTED, InterfaceLabel(2805), this, Shortcut(InterfaceLabel(2806)));

    // Without an icon among the resources the menu shows an empty picture: the menu still
    // works, so a missing icon is no reason to stop the program.
    auto* icon = new BBitmap(BRect(0, 0, 15, 15), B_CMAP8);
    if (!icon->IsValid()) {
        // Nothing owns the icon or the menu until the item below is made, so both are freed by
        // hand before the throw.
        delete icon;
        delete menu;
        throw std::bad_alloc();
    }
    GetIcon(icon);
    BitmapMenuItem item(icon, menu);
    appMenuArchive.MakeEmpty();
    item.Archive(&appMenuArchive, true);
    appMenuArchive.what = 'ARCV';
}

void SimApp::MakeSimMenuArchive()
{
    auto* menu = new MyMenu(InterfaceLabel(1800) ? InterfaceLabel(1800) : "");
    // These entries get no target here; MenuItemFromArchive supplies one when it rebuilds the
    // menu.
    menu->AddItem(TOGGLE_GO, InterfaceLabel(2301), nullptr, Shortcut(InterfaceLabel(2304)));
    menu->AddItem(SHOW_ANIMATION, InterfaceLabel(1801), nullptr, 0);
    menu->AddItem(SHOW_EPOCHS, InterfaceLabel(1802), nullptr, 0);
    BMenuItem item(menu);
    simMenuArchive.MakeEmpty();
    item.Archive(&simMenuArchive, true);
    simMenuArchive.what = 'ARCV';
}

// Returns null for a null archive or one that does not yield a menu item; otherwise the caller
// owns the result.
BMenuItem* SimApp::MenuItemFromArchive(const BMessage* archive, BMessenger target)
{
    if (archive == nullptr)
        return nullptr;
    BMessage copy(*archive);
    // Until the type is confirmed the pointer owns the object, so something other than a menu item
    // is deleted on the early return.
    std::unique_ptr<BArchivable> object(instantiate_object(&copy));
    auto* item = dynamic_cast<BMenuItem*>(object.get());
    if (item == nullptr)
        return nullptr;
    object.release();
    // Targets are not part of an archive. This reaches the submenu's direct entries, not those of
    // menus nested deeper.
    if (BMenu* menu = item->Submenu())
        menu->SetTargetForItems(target);
    return item;
}

// True means failure: the bitmap is unsuitable or the resource is absent or the wrong size, and
// the bitmap is left untouched.
bool SimApp::GetIcon(BBitmap* bitmap) const
{
    if (bitmap == nullptr || !bitmap->IsValid() || bitmap->ColorSpace() != B_CMAP8
        || bitmap->Bounds() != BRect(0, 0, 15, 15))
        return true;
    size_t size = 0;
    const void* pixels = miniIcon.LoadResource(MINI_ICON_TYPE, MINI_ICON_ID, &size);
    if (pixels == nullptr || size != (size_t)MINI_ICON_BYTES)
        return true;
    // The length counts source bytes, 16 * 16 * 4 = 1024, while the 8-bit bitmap holds one byte
    // per pixel; SetBits converts the colours.
    bitmap->SetBits(pixels, MINI_ICON_BYTES, 0, B_RGB32);
    return false;
}
