/*
 * Builds a labelled menu control from a text label drawn by the view itself and a child menu bar
 * holding one item, from which the menu hangs. Both constructors pass through Init, which places
 * the bar, so the other methods use the bar without a null check. The divider is the shared
 * measure: it bounds the label, fixes the bar's left edge and marks where presses begin to count.
 * Mouse and keyboard input both end in the bar's StartMenuBar, which does the actual tracking. The
 * menu itself is not stored here but looked up through the bar's first item each time.
 */
#include "platform/interface/menus/MenuField.h"

#include "platform/app/Message.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/MenuFieldBar.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/text/DividerLabel.h"
#include "platform/interface/text/Utf8.h"

#include <cmath>
#include <cstring>

namespace {

// The label keeps this gap before the divider.
constexpr float LABEL_GAP = 6;

float ArchivedFloat(const BMessage* archive, const char* name, float fallback)
{
    // A missing field, NaN, infinity or a magnitude above 1,000,000 yields the fallback, so a
    // damaged archive cannot put the layout at an unusable position.
    float value = fallback;
    if (archive->FindFloat(name, &value) != B_OK || !std::isfinite(value) || std::fabs(value) > 1e6f)
        return fallback;
    return value;
}

} // namespace

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW)
{
    Init(label, menu);
}

BMenuField::BMenuField(BMessage* archive)
    : BView(archive)
{
    const char* archivedLabel = nullptr;
    archive->FindString("_label", &archivedLabel);
    BMessage menuArchive;
    BMenu* menu = nullptr;
    if (archive->FindMessage("_menu", &menuArchive) == B_OK) {
        // Only a menu may hang from the field's bar, whatever the archive names.
        BArchivable* object = instantiate_object(&menuArchive);
        menu = dynamic_cast<BMenu*>(object);
        // The failed cast leaves the object without an owner, so it is deleted here. Init then
        // receives null and supplies an empty pop-up menu.
        if (menu == nullptr)
            delete object;
    }
    Init(archivedLabel, menu);
    // Must follow Init: the divider that Init derived from the label is the fallback, and
    // SetDivider moves the bar that Init created.
    SetDivider(ArchivedFloat(archive, "_divider", divider));
    labelAlignment = archived_alignment(archive, "_align");
    bool disabled = false;
    if (archive->FindBool("_disabled", &disabled) == B_OK && disabled)
        SetEnabled(false);
}

void BMenuField::Init(const char* newLabel, BMenu* menu)
{
    // Remembers whether the field was navigable at the start, so that enabling it later does not
    // add B_NAVIGABLE to a field created without it.
    navigable = Flags() & B_NAVIGABLE;
    label = utf8::Valid(newLabel, newLabel ? (int32)std::strlen(newLabel) : 0);
    // A label 41.3 wide gives ceil(41.3) + 6 = 48, and the bar then starts at x = 48 + 2 = 50.
    // Without a label the divider is 0.
    divider = label.empty() ? 0 : std::ceil(StringWidth(label.c_str())) + LABEL_GAP;
    if (menu == nullptr)
        menu = new BPopUpMenu("");
    bar = new MenuFieldBar(BPoint(divider + MenuFieldBar::FRAME, MenuFieldBar::INSET), this);
    bar->AddItem(new BMenuItem(menu));
    AddChild(bar);
    // The width stays as given, but the height always follows the bar: a bar 20 high makes the
    // field 20 + 2 * 3 = 26.
    ResizeTo(Bounds().Width(), bar->Frame().Height() + 2 * MenuFieldBar::INSET);
}

BArchivable* BMenuField::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BMenuField") ? new BMenuField(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BMenuField)

status_t BMenuField::Archive(BMessage* into, bool deep) const
{
    // Each step runs only while the result is B_OK, so the first error is the one returned. Left
    // alignment and the enabled state are left out because the archive constructor assumes them.
    status_t result = BView::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("_label", label.c_str());
    if (result == B_OK)
        result = into->AddFloat("_divider", divider);
    if (result == B_OK && labelAlignment != B_ALIGN_LEFT)
        result = into->AddInt32("_align", (int32)labelAlignment);
    if (result == B_OK && !enabled)
        result = into->AddBool("_disabled", true);
    if (result == B_OK && deep && Menu()) {
        BMessage menuArchive;
        result = Menu()->Archive(&menuArchive, true);
        if (result == B_OK)
            result = into->AddMessage("_menu", &menuArchive);
    }
    if (result == B_OK)
        result = into->AddString("class", "BMenuField");
    if (result == B_OK)
        into->what = 'ARCV';
    return result;
}

void BMenuField::AttachedToWindow()
{
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
}

BRect BMenuField::FrameAroundBar() const
{
    return bar->Frame().InsetByCopy(-MenuFieldBar::FRAME, -MenuFieldBar::FRAME);
}

void BMenuField::Draw(BRect updateRect)
{
    uint32 flags = 0;
    if (!IsEnabled())
        flags |= ControlLook::DISABLED;
    else if (ControlLook::ShowsFocus(this))
        flags |= ControlLook::FOCUSED;
    ControlLook::DrawFace(this, FrameAroundBar(), ControlLook::CORNER_RADIUS, flags);
    if (label.empty())
        return;
    float top = 0;
    bar->GetItemMargins(nullptr, &top, nullptr, nullptr);
    font_height height;
    GetFontHeight(&height);
    // Adds the bar's top item margin and this view's font ascent, to line the label up with the
    // item's text. With a top of 3, a margin of 2 and an ascent of 11.6, the baseline rounds from
    // 16.6 to 17.
    float baseline = std::round(bar->Frame().top + top + height.ascent);
    draw_divider_label(this, label.c_str(), labelAlignment, divider, LABEL_GAP, baseline, IsEnabled());
}

void BMenuField::MouseDown(BPoint where)
{
    if (IsEnabled() && where.x > divider)
        bar->StartMenuBar(0, false);
}

void BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
    bool opens = numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER || bytes[0] == B_DOWN_ARROW);
    if (opens && IsEnabled())
        bar->StartMenuBar(0, true);
    else
        BView::KeyDown(bytes, numBytes);
}

void BMenuField::MakeFocus(bool focus)
{
    // Only gaining focus is refused; SetEnabled relies on a disabled field still being able to
    // give it up.
    if (focus && !IsEnabled())
        return;
    BView::MakeFocus(focus);
    Invalidate();
}

void BMenuField::FrameResized(float newWidth, float newHeight)
{
    bar->InvalidateLayout();
    Invalidate();
}

void BMenuField::WindowActivated(bool active)
{
    Invalidate();
}

void BMenuField::GetPreferredSize(float* width, float* height)
{
    float barWidth = 0, barHeight = 0;
    bar->GetPreferredSize(&barWidth, &barHeight);
    if (width)
        *width = divider + MenuFieldBar::FRAME + barWidth + MenuFieldBar::INSET;
    if (height)
        *height = barHeight + 2 * MenuFieldBar::INSET;
}

BMenu* BMenuField::Menu() const
{
    BMenuItem* item = MenuItem();
    return item ? item->Submenu() : nullptr;
}

BMenuItem* BMenuField::MenuItem() const
{
    return bar->ItemAt(0);
}

void BMenuField::SetLabel(const char* newLabel)
{
    // The divider stays put, so a longer label does not push the bar aside; SetDivider does that.
    label = utf8::Valid(newLabel, newLabel ? (int32)std::strlen(newLabel) : 0);
    Invalidate();
}

void BMenuField::SetEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    if (BMenu* menu = Menu())
        menu->SetEnabled(on);
    // The enabled flag is already false here, yet MakeFocus(false) still goes through.
    if (!on && IsFocus())
        MakeFocus(false);
    if (navigable)
        SetFlags(on ? Flags() | B_NAVIGABLE : Flags() & ~B_NAVIGABLE);
    Invalidate();
}

bool BMenuField::IsEnabled() const
{
    BMenu* menu = Menu();
    return enabled && (menu == nullptr || menu->IsEnabled());
}

void BMenuField::SetAlignment(alignment newAlignment)
{
    labelAlignment = newAlignment;
    Invalidate();
}

void BMenuField::SetDivider(float position)
{
    // Moving by the difference keeps the bar's offset from the divider: going from 48 to 60 shifts
    // it by 12, from x = 50 to 62. The layout is then redone because the room left for the bar has
    // changed.
    float dx = position - divider;
    divider = position;
    bar->MoveBy(dx, 0);
    bar->InvalidateLayout();
    Invalidate();
}
