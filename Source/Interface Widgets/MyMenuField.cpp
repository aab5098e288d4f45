/*
 * Sizes a labelled menu field from measured text and keeps its bar in place. Arrange sets the
 * fonts, marks an item and then applies the sizes that GetLabelSize, GetMenuBarSize and WidthFrom
 * work out. All of these share spaceBetween, which is measured from the bar's position, so it has
 * to be refreshed before any width is computed. Later resizes come in through FrameResized, which
 * measures the gap again, limits the item labels and centres the bar.
 */
#include "Interface Widgets/MyMenuField.h"

#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "app/AppConstants.h"
#include "platform/app/Message.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuFieldBar.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* SPACE_FIELD = "space between";
// Beyond this an archived space is not a layout but damage.
constexpr float MAX_SPACE_BETWEEN = 100;

// Calls the debugger but does not return a result, so callers must still test the condition
// themselves before using the value.
void Require(bool condition, const char* what)
{
    if (!condition)
        debugger(what);
}

} // namespace

// The order of the casts matters: a MyPopUpMenu is also a BPopUpMenu, so it must be asked for its
// own setting before the general case answers true. A null menu fails each cast and gives false.
bool MyMenuField::ShowsMarkedLabel(BMenu* menu)
{
    if (auto* popUp = dynamic_cast<MyPopUpMenu*>(menu))
        return popUp->_IsLabelFromMarked();
    if (auto* own = dynamic_cast<MyMenu*>(menu))
        return own->_IsLabelFromMarked();
    return dynamic_cast<BPopUpMenu*>(menu) != nullptr;
}

MyMenuField::MyMenuField(const char* name, const char* label, BMenu* menu, uint32 resizingMode, uint32 flags)
    : BMenuField(dummy_rect, name, label, menu, resizingMode, flags | B_FRAME_EVENTS)
{
    // KeyDown relies on this flag for its static_cast, so it must be true only when the menu
    // really is a MyPopUpMenu.
    myPopUp = dynamic_cast<MyPopUpMenu*>(Menu()) != nullptr;
    Arrange();
}

MyMenuField::MyMenuField(BMessage* archive)
    : BMenuField(archive)
{
    // The field places its bar again whenever its size changes.
    SetFlags(Flags() | B_FRAME_EVENTS);
    float space = 4.0f;
    // A missing, negative or too large space leaves the default of 4 in place; so does a NaN,
    // which fails both comparisons.
    if (archive->FindFloat(SPACE_FIELD, &space) == B_OK && space >= 0 && space <= MAX_SPACE_BETWEEN)
        spaceBetween = space;
    myPopUp = dynamic_cast<MyPopUpMenu*>(Menu()) != nullptr;
    Arrange();
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(MyMenuField)

status_t MyMenuField::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenuField::Archive(into, deep);
    if (result == B_OK)
        result = into->AddFloat(SPACE_FIELD, spaceBetween);
    return archive_class_name(into, result, "MyMenuField");
}

void MyMenuField::RecomputeSpaceBetween()
{
    // The gap counts as twice the distance from the divider to the bar: a bar at 52 with the
    // divider at 50 gives 4. The clamp keeps to the range that the archive constructor accepts.
    if (MenuBar())
        spaceBetween = std::clamp(2 * (MenuBar()->Frame().left - Divider()), 0.0f, MAX_SPACE_BETWEEN);
}

void MyMenuField::Arrange()
{
    BMenu* menu = Menu();
    BMenuBar* bar = MenuBar();
    if (menu == nullptr || bar == nullptr)
        return;
    RecomputeSpaceBetween();
    menu_info info;
    // The fonts are set before anything is measured, because the bar's width and height below
    // depend on its font.
    if (get_menu_info(&info) == B_OK) {
        BFont font;
        font.SetFamilyAndStyle(info.f_family, info.f_style);
        font.SetSize(info.font_size);
        bar->SetFont(&font);
        menu->SetFont(&font);
    }
    BMenuItem* marked = menu->FindMarked();
    // An empty radio menu gives null here, and nothing is marked.
    if (marked == nullptr && menu->IsRadioMode())
        marked = menu->ItemAt(0);
    if (marked)
        marked->SetMarked(true);

    float labelWidth = 0, barWidth = 0, barHeight = 0, width = 0, height = 0;
    GetLabelSize(&labelWidth, nullptr);
    GetMenuBarSize(&barWidth, &barHeight);
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
    // A label 40 wide with a gap of 4 puts the divider at 44. Without a label it is 1, the value
    // MouseDown tests for.
    SetDivider(labelWidth > 0 ? labelWidth + spaceBetween : 1);
    bar->ResizeTo(barWidth, std::max(1.0f, height - 6));
    // The label is copied first, so that SetLabel does not read from the very text it is
    // replacing.
    if (BMenuItem* item = bar->ItemAt(0))
        item->SetLabel(BString(item->Label()).String());
}

// With a label of 40, a bar of 60 and a gap of 4 the width is 40 + 60 + 6 - 1 = 105 plus the frame
// room; without a label it is 2 + 60 - 1 = 61 plus the frame room.
float MyMenuField::WidthFrom(float labelWidth, float barWidth) const
{
    // The kit's field also keeps its frame and inset around the bar.
    float frameRoom = MenuFieldBar::FRAME + MenuFieldBar::INSET;
    if (labelWidth > 0)
        return labelWidth + barWidth + 1.5f * spaceBetween - 1 + frameRoom;
    return 0.5f * spaceBetween + barWidth - 1 + frameRoom;
}

// Either pointer may be null when the caller wants only one measure. Without a bar the item
// margins count as 0, leaving 4 and 6.
void MyMenuField::GetWHMargins(float* width, float* height) const
{
    float left = 0, top = 0, right = 0, bottom = 0;
    if (MenuBar())
        MenuBar()->GetItemMargins(&left, &top, &right, &bottom);
    if (width)
        *width = left + right + 4;
    if (height)
        *height = top + bottom + 6;
}

float MyMenuField::WidestItemLabel() const
{
    float widest = 0;
    BMenu* menu = Menu();
    for (int32 i = 0; menu && i < menu->CountItems(); i++)
        widest = std::max(widest, MenuBar()->StringWidth(menu->ItemAt(i)->Label()));
    // Rounded up so that a fraction of a pixel is not cut off: 41.2 gives 42. A menu without items
    // gives 0.
    return std::ceil(widest);
}

void MyMenuField::GetMenuBarSize(float* width, float* height) const
{
    Require(width != nullptr, "width != NULL");
    Require(height != nullptr, "height != NULL");
    BMenuBar* mb = MenuBar();
    Require(mb != nullptr, "mb != NULL");
    BMenuItem* item = mb ? mb->ItemAt(0) : nullptr;
    Require(item != nullptr, "item != NULL");
    BMenu* menu = Menu();
    Require(menu != nullptr, "menu != NULL");
    // Execution can continue after a debugger call, so the same conditions are tested again; on
    // failure the outputs stay as the caller set them.
    if (width == nullptr || height == nullptr || item == nullptr || menu == nullptr)
        return;
    float widthMargin = 0, heightMargin = 0;
    GetWHMargins(&widthMargin, &heightMargin);
    font_height fontHeight;
    mb->GetFontHeight(&fontHeight);
    *height = std::round(fontHeight.ascent + fontHeight.descent + fontHeight.leading) + heightMargin;
    // When the bar follows the marked item, room is kept for the widest label; otherwise its text
    // does not depend on the choice, and its own width is enough.
    float content = ShowsMarkedLabel(menu) ? WidestItemLabel() : std::ceil(mb->StringWidth(item->Label()));
    *width = content + widthMargin;
}

void MyMenuField::GetPreferredSize(float* width, float* height)
{
    float labelWidth = 0, labelHeight = 0, barWidth = 0, barHeight = 0;
    GetLabelSize(&labelWidth, &labelHeight);
    // Tested here so that a field without a menu, bar or bar item counts the bar as 0 by 0 instead
    // of setting off the checks in GetMenuBarSize.
    if (Menu() && MenuBar() && MenuBar()->ItemAt(0))
        GetMenuBarSize(&barWidth, &barHeight);
    if (width)
        *width = WidthFrom(labelWidth, barWidth);
    if (height)
        *height = std::max(labelHeight, barHeight);
}

void MyMenuField::GetLabelSize(float* width, float* height) const
{
    float w = 0, h = 0;
    if (Label() && *Label()) {
        w = std::ceil(StringWidth(Label()));
        font_height fontHeight;
        GetFontHeight(&fontHeight);
        // Adding a half before rounding always moves up to the next whole number: 13 and 13.2 both
        // give 14. A null or empty label skips this and measures 0 by 0.
        h = std::round(fontHeight.ascent + fontHeight.descent + fontHeight.leading + 0.5f);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void MyMenuField::SetMaxContent()
{
    // A maximum width of 0, the initial value, means no limit.
    if (maxWidth <= 0 || MenuBar() == nullptr || Menu() == nullptr)
        return;
    float left = 0, right = 0;
    MenuBar()->GetItemMargins(&left, nullptr, &right, nullptr);
    // With a maximum of 200, the bar at 50 and margins of 10 on each side, the content may take
    // 200 - 50 - 24 + 1 = 127. It never goes below 1.
    Menu()->SetMaxContentWidth(std::max(1.0f, maxWidth - MenuBar()->Frame().left - (left + right + 4) + 1));
}

void MyMenuField::AllAttached()
{
    BMenuField::AllAttached();
    ResizeToPreferred();
}

void MyMenuField::MouseDown(BPoint where)
{
    // Drops a click in the leftmost column of a field whose divider is 1, as Arrange leaves it
    // when there is no label.
    if (where.x == 0 && Divider() == 1)
        return;
    BMenuField::MouseDown(where);
}

void MyMenuField::KeyDown(const char* bytes, int32 numBytes)
{
    // The space bar opens the menu, so the pop-up must be told to ignore the mouse before the base
    // class handles the key.
    if (myPopUp && numBytes == 1 && bytes[0] == B_SPACE)
        static_cast<MyPopUpMenu*>(Menu())->IgnoreMouse();
    BMenuField::KeyDown(bytes, numBytes);
}

void MyMenuField::FrameResized(float newWidth, float newHeight)
{
    BMenuField::FrameResized(newWidth, newHeight);
    RecomputeSpaceBetween();
    SetMaxContent();
    // Centres the bar vertically on a whole pixel: a field height of 30 and a bar height of 24 put
    // it at 3.
    if (BMenuBar* bar = MenuBar())
        bar->MoveTo(bar->Frame().left, std::floor((newHeight - bar->Frame().Height()) / 2));
}
