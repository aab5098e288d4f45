/*
 * Keeps the rows as borrowed item pointers beside a vector of their running tops. A change to the
 * rows edits the items, calls Layout to rebuild the tops, redraws from the first row touched, and
 * calls Changed if a selected item came or went. Row i spans tops[i] to tops[i + 1], and drawing,
 * hit testing and scrolling all read this, so the items must not be edited without a Layout after
 * it. Selection lives in the items themselves, while anchor and cursor are indices that must shift
 * when rows are inserted or removed.
 */
#include "platform/interface/controls/ListView.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ListItem.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ScrollView.h"
#include "platform/support/List.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags)
    , type(type)
{
    SetViewColor(ControlLook::FIELD);
    SetLowColor(ControlLook::FIELD);
    SetHighColor(ControlLook::TEXT);
    // An empty list still has one entry, the bottom of nothing, because tops.back() is read
    // without a check elsewhere.
    tops.push_back(0);
}

BListView::~BListView() = default;

void BListView::AttachedToWindow()
{
    // Items added before the list had a window were not measured then, so it is done here.
    UpdateItems();
    if (!Messenger().IsValid())
        SetTarget(Window());
}

void BListView::SetFont(const BFont* font, uint32 mask)
{
    // The font is set first, since UpdateItem reads it back with GetFont.
    BView::SetFont(font, mask);
    UpdateItems();
}

void BListView::UpdateItems()
{
    for (BListItem* item : items)
        UpdateItem(item);
    Layout();
    Invalidate();
}

void BListView::UpdateItem(BListItem* item)
{
    BFont font;
    GetFont(&font);
    item->Update(this, &font);
}

void BListView::Layout()
{
    tops.assign(1, 0);
    // Heights of 20, 0 and 15 give tops 0, 20, 21 and 36. The minimum of one pixel keeps the tops
    // rising even for items not yet measured, as the binary search in IndexOf needs.
    for (BListItem* item : items)
        tops.push_back(tops.back() + std::max(item->Height(), 1.0f));
    // A list that got shorter than where it is scrolled comes back to its end.
    BRect bounds = Bounds();
    // Bounds of height 99 show 100 pixels, so 250 pixels of rows can scroll down to 150 at most.
    float lowest = std::max(0.0f, tops.back() - bounds.Height() - 1);
    if (bounds.top > lowest)
        ScrollTo(BPoint(bounds.left, lowest));
    UpdateScrollBar();
}

BScrollBar* BListView::VerticalBar() const
{
    BView* parent = Parent();
    if (parent == nullptr)
        return nullptr;
    for (int32 i = 0; i < parent->CountChildren(); i++) {
        auto* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
        // The parent may also hold a horizontal bar or bars aimed at other views.
        if (bar && bar->Target() == this && bar->Orientation() == B_VERTICAL)
            return bar;
    }
    return nullptr;
}

void BListView::UpdateScrollBar()
{
    BScrollBar* bar = VerticalBar();
    if (bar == nullptr)
        return;
    float visible = Bounds().Height() + 1;
    float total = tops.back();
    float step = items.empty() ? 16 : std::max(items.front()->Height(), 1.0f);
    bar->SetRange(0, std::max(0.0f, total - visible));
    bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1);
    // A page keeps one row of the old view in sight: 100 visible pixels and rows of 20 give 80. It
    // never drops below one row, even in a very low view.
    bar->SetSteps(step, std::max(step, visible - step));
}

void BListView::FrameResized(float width, float height)
{
    Layout();
    Invalidate();
}

void BListView::ScrollTo(BPoint where)
{
    BView::ScrollTo(where);
    BScrollBar::TargetScrolled(this);
}

void BListView::GetPreferredSize(float* width, float* height)
{
    float widest = 0;
    for (BListItem* item : items)
        widest = std::max(widest, item->Width());
    if (width)
        *width = widest;
    if (height)
        *height = tops.back();
}

bool BListView::AddItem(BListItem* item)
{
    return AddItem(item, CountItems());
}

bool BListView::AddItem(BListItem* item, int32 index)
{
    if (item == nullptr || index < 0 || index > CountItems() || HasItem(item))
        return false;
    items.insert(items.begin() + index, item);
    // An index at or after the new row follows its item. An unset -1 stays -1, since the row's
    // index is at least 0.
    if (anchor >= index)
        anchor++;
    if (cursor >= index)
        cursor++;
    if (Window())
        UpdateItem(item);
    // Layout comes before InvalidateFrom, which reads the new tops.
    Layout();
    InvalidateFrom(index);
    if (item->IsSelected())
        Changed();
    return true;
}

bool BListView::AddList(const BList* list)
{
    return AddList(list, CountItems());
}

bool BListView::AddList(const BList* list, int32 index)
{
    if (list == nullptr || index < 0 || index > CountItems())
        return false;
    // The set starts with the present items, so one failed insert shows both an item already in
    // the list and one given twice. Nothing in the list changes until the whole loop has passed.
    std::unordered_set<const BListItem*> seen(items.begin(), items.end());
    std::vector<BListItem*> added;
    added.reserve((size_t)list->CountItems());
    for (int32 i = 0; i < list->CountItems(); i++) {
        auto* item = static_cast<BListItem*>(list->ItemAt(i));
        if (item == nullptr || !seen.insert(item).second)
            return false;
        added.push_back(item);
    }
    if (added.empty())
        return true;
    items.insert(items.begin() + index, added.begin(), added.end());
    int32 count = (int32)added.size();
    if (anchor >= index)
        anchor += count;
    if (cursor >= index)
        cursor += count;
    bool selected = false;
    for (BListItem* item : added) {
        if (Window())
            UpdateItem(item);
        selected |= item->IsSelected();
    }
    Layout();
    InvalidateFrom(index);
    if (selected)
        Changed();
    return true;
}

bool BListView::RemoveItem(BListItem* item)
{
    return RemoveItem(IndexOf(item)) != nullptr;
}

BListItem* BListView::RemoveItem(int32 index)
{
    BListItem* item = ItemAt(index);
    if (item == nullptr)
        return nullptr;
    RemoveItems(index, 1);
    return item;
}

bool BListView::RemoveItems(int32 index, int32 count)
{
    // Comparing with what is left after the index avoids the overflow that index + count could
    // have, and also refuses an index past the end.
    if (index < 0 || count < 0 || count > CountItems() - index)
        return false;
    bool selectionChanged = false;
    for (int32 i = index; i < index + count; i++) {
        // The selected state is noted before it is cleared. The items live on with their owner,
        // and would come back selected if they were added again.
        selectionChanged |= items[(size_t)i]->IsSelected();
        items[(size_t)i]->Deselect();
    }
    items.erase(items.begin() + index, items.begin() + index + count);
    // Removing 2 rows at index 3 turns 7 into 5 and 4 into -1, and leaves 1 alone.
    auto follow = [index, count](int32& at) {
        if (at >= index + count)
            at -= count;
        else if (at >= index)
            at = -1;
    };
    follow(anchor);
    follow(cursor);
    follow(lastClicked);
    Layout();
    InvalidateFrom(index);
    if (selectionChanged)
        Changed();
    return true;
}

void BListView::MakeEmpty()
{
    RemoveItems(0, CountItems());
}

bool BListView::ReplaceItem(int32 index, BListItem* item)
{
    if (ItemAt(index) == nullptr || item == nullptr || HasItem(item))
        return false;
    // Either item being selected counts as a change, and this must be read before the old one is
    // deselected.
    bool selectionChanged = items[(size_t)index]->IsSelected() || item->IsSelected();
    items[(size_t)index]->Deselect();
    items[(size_t)index] = item;
    if (Window())
        UpdateItem(item);
    Layout();
    InvalidateFrom(index);
    if (selectionChanged)
        Changed();
    return true;
}

bool BListView::SwapItems(int32 a, int32 b)
{
    if (ItemAt(a) == nullptr || ItemAt(b) == nullptr)
        return false;
    std::swap(items[(size_t)a], items[(size_t)b]);
    Layout();
    // With unequal heights the rows between the two move as well, so the redraw starts at the
    // upper one.
    InvalidateFrom(std::min(a, b));
    return true;
}

bool BListView::MoveItem(int32 from, int32 to)
{
    BListItem* item = ItemAt(from);
    if (item == nullptr || ItemAt(to) == nullptr)
        return false;
    items.erase(items.begin() + from);
    // The erase comes first, so to is the item's final index: moving 1 to 3 in A B C D gives A C D
    // B.
    items.insert(items.begin() + to, item);
    Layout();
    InvalidateFrom(std::min(from, to));
    return true;
}

BListItem* BListView::ItemAt(int32 index) const
{
    return index >= 0 && index < CountItems() ? items[(size_t)index] : nullptr;
}

int32 BListView::IndexOf(const BListItem* item) const
{
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : (int32)(found - items.begin());
}

int32 BListView::IndexOf(BPoint point) const
{
    if (point.y < 0 || point.y >= tops.back())
        return -1;
    // This finds the first top below the point, and the row is the one before it. With tops 0, 20
    // and 35, y = 20 finds entry 2 and so row 1. The check above rules out a point past the last
    // row.
    auto after = std::upper_bound(tops.begin(), tops.end(), point.y);
    return (int32)(after - tops.begin()) - 1;
}

BRect BListView::ItemFrame(int32 index) const
{
    if (ItemAt(index) == nullptr)
        return BRect();
    BRect bounds = Bounds();
    // The bottom edge belongs to the rectangle, so tops 20 and 35 give a frame from 20 to 34.
    return BRect(bounds.left, tops[(size_t)index], bounds.right, tops[(size_t)index + 1] - 1);
}

void BListView::InvalidateFrom(int32 index)
{
    BRect bounds = Bounds();
    // The index may equal the item count, where tops holds the end of the last row. After rows are
    // removed from the end, the redraw from there to the bottom of the view clears the space they
    // left.
    float top = tops[(size_t)std::clamp(index, 0, CountItems())];
    if (top <= bounds.bottom)
        Invalidate(BRect(bounds.left, std::max(top, bounds.top), bounds.right, bounds.bottom));
}

void BListView::InvalidateItem(int32 index)
{
    BRect frame = ItemFrame(index);
    if (frame.IsValid())
        Invalidate(frame);
}

void BListView::Draw(BRect updateRect)
{
    int32 first = std::max(0, IndexOf(BPoint(0, std::max(updateRect.top, 0.0f))));
    bool focused = ControlLook::ShowsFocus(this);
    for (int32 i = first; i < CountItems(); i++) {
        BRect frame = ItemFrame(i);
        // Rows come in rising order, so the first one below the update rectangle ends the work.
        if (frame.top > updateRect.bottom)
            break;
        BListItem* item = items[(size_t)i];
        rgb_color ground = ControlLook::FIELD;
        rgb_color text = item->IsEnabled() ? ControlLook::TEXT : ControlLook::TEXT_DISABLED;
        if (item->IsSelected()) {
            ground = focused ? ControlLook::ACCENT : ControlLook::SELECTION_INACTIVE;
            // A disabled item keeps its pale text even on the accent colour.
            if (focused && item->IsEnabled())
                text = ControlLook::ON_ACCENT;
        }
        SetLowColor(ground);
        SetHighColor(text);
        item->DrawItem(this, frame, true);
    }
    // The loop leaves the last row's colours set, so the list's own are put back.
    SetLowColor(ControlLook::FIELD);
    SetHighColor(ControlLook::TEXT);
}

void BListView::MakeFocus(bool focus)
{
    // The base call comes first because UpdateFocusLook asks the view whether it has the focus.
    BView::MakeFocus(focus);
    UpdateFocusLook();
}

void BListView::WindowActivated(bool active)
{
    UpdateFocusLook();
}

void BListView::UpdateFocusLook()
{
    bool focused = ControlLook::ShowsFocus(this);
    if (auto* scrollView = dynamic_cast<BScrollView*>(Parent()))
        scrollView->SetBorderHighlighted(focused);
    // Only selected rows have colours that depend on the focus, so the others are not redrawn.
    for (int32 i = 0; i < CountItems(); i++)
        if (items[(size_t)i]->IsSelected())
            InvalidateItem(i);
}

void BListView::MessageReceived(BMessage* message)
{
    if (message->what != B_MOUSE_WHEEL_CHANGED) {
        BView::MessageReceived(message);
        return;
    }
    // With a bar the wheel is passed on to it; the lines below serve a list without one.
    if (BScrollBar* bar = VerticalBar()) {
        bar->MessageReceived(message);
        return;
    }
    float dy = 0;
    message->FindFloat("be:wheel_delta_y", &dy);
    float step = items.empty() ? 16 : items.front()->Height();
    BRect bounds = Bounds();
    float lowest = std::max(0.0f, tops.back() - bounds.Height() - 1);
    // One unit of the wheel is three rows: with rows of 20, a delta of 1 moves the top from 100 to
    // 160, or to the lowest position if that comes sooner.
    ScrollTo(BPoint(bounds.left, std::clamp(bounds.top + dy * 3 * step, 0.0f, lowest)));
}
