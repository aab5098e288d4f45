/*
 * Keeps a list view's selection and turns clicks and keys into changes to it. The items hold the
 * selected state; SelectRange and Deselect alter it, redraw the items affected and, if there were
 * any, end in Changed, which runs the hook and then sends the selection message. The anchor is the
 * fixed end of a Shift range and the cursor is where keys move from; SelectRange leaves both to
 * its callers.
 */
#include "platform/interface/controls/ListView.h"

#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ListItem.h"

#include <algorithm>

void BListView::Select(int32 index, bool extend)
{
    Select(index, index, extend);
}

// The ends may come in either order and are clipped to the list: with four items, 5 to 2 becomes 2
// to 3, and anchor and cursor land on 3. If nothing is left, as in an empty list, the selection
// stays as it was.
void BListView::Select(int32 from, int32 to, bool extend)
{
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, CountItems() - 1);
    if (from > to)
        return;
    if (type == B_SINGLE_SELECTION_LIST) {
        from = to;
        extend = false;
    }
    SelectRange(from, to, extend);
    anchor = cursor = to;
}

// Items already in the wanted state are skipped, so a call reports one change at most, and none
// when the selection comes out the same.
void BListView::SelectRange(int32 from, int32 to, bool extend)
{
    bool changed = false;
    for (int32 i = 0; i < CountItems(); i++) {
        BListItem* item = items[(size_t)i];
        bool wanted = (i >= from && i <= to) || (extend && item->IsSelected());
        if (wanted == item->IsSelected())
            continue;
        if (wanted)
            item->Select();
        else
            item->Deselect();
        InvalidateItem(i);
        changed = true;
    }
    if (changed)
        Changed();
}

bool BListView::IsItemSelected(int32 index) const
{
    BListItem* item = ItemAt(index);
    return item && item->IsSelected();
}

int32 BListView::CurrentSelection(int32 n) const
{
    // n counts down on selected items alone, as && skips the decrement for the others: with 1, 4
    // and 6 selected, n = 1 gives 4.
    for (int32 i = 0; i < CountItems(); i++)
        if (items[(size_t)i]->IsSelected() && n-- == 0)
            return i;
    return -1;
}

void BListView::Deselect(int32 index)
{
    BListItem* item = ItemAt(index);
    if (item == nullptr || !item->IsSelected())
        return;
    item->Deselect();
    InvalidateItem(index);
    Changed();
}

void BListView::DeselectAll()
{
    SelectRange(0, -1, false);
}

void BListView::DeselectExceptFor(int32 index)
{
    if (IsItemSelected(index))
        SelectRange(index, index, false);
    else
        DeselectAll();
}

void BListView::SetListType(list_view_type newType)
{
    type = newType;
    if (type == B_SINGLE_SELECTION_LIST && CurrentSelection(1) >= 0)
        DeselectExceptFor(CurrentSelection(0));
}

void BListView::SetSelectionMessage(BMessage* message)
{
    // Resetting to the message already held would delete it and keep a dangling pointer.
    if (message != selectionMessage.get())
        selectionMessage.reset(message);
}

uint32 BListView::SelectionCommand() const
{
    return selectionMessage ? selectionMessage->what : 0;
}

void BListView::Changed()
{
    SelectionChanged();
    if (selectionMessage)
        Invoke(selectionMessage.get());
}

status_t BListView::Invoke(BMessage* message)
{
    BMessage copy;
    if (!StampedCopy(message, this, &copy))
        return B_BAD_VALUE;
    for (int32 i = 0; i < CountItems(); i++)
        if (items[(size_t)i]->IsSelected())
            copy.AddInt32("index", i);
    return BInvoker::Invoke(&copy);
}

void BListView::ScrollToSelection()
{
    BRect frame = ItemFrame(cursor >= 0 && IsItemSelected(cursor) ? cursor : CurrentSelection());
    if (!frame.IsValid())
        return;
    BRect bounds = Bounds();
    // Scrolls no further than needed: an item above the view comes to the top edge, one below it
    // to the bottom edge.
    if (frame.top < bounds.top)
        ScrollTo(BPoint(bounds.left, frame.top));
    else if (frame.bottom > bounds.bottom)
        ScrollTo(BPoint(bounds.left, std::max(0.0f, frame.bottom - bounds.Height())));
}

void BListView::MouseDown(BPoint where)
{
    MakeFocus(true);
    int32 clicks = 1, modifiers = 0;
    if (BMessage* message = Window() ? Window()->CurrentMessage() : nullptr) {
        message->FindInt32("clicks", &clicks);
        message->FindInt32("modifiers", &modifiers);
    }
    int32 index = IndexOf(where);
    BListItem* item = ItemAt(index);
    if (item == nullptr) {
        DeselectAll();
        lastClicked = -1;
        return;
    }
    if (!item->IsEnabled())
        return;
    // Both clicks must hit one item that is still selected. After a Command click has dropped it,
    // the second click goes on and toggles it back.
    if (clicks >= 2 && index == lastClicked && item->IsSelected()) {
        Invoke();
        return;
    }
    lastClicked = index;
    // The anchor stays, so later Shift clicks turn about the same item: from 3, a click on 6 gives
    // 3 to 6, then one on 1 gives 1 to 3.
    if (type == B_MULTIPLE_SELECTION_LIST && (modifiers & B_SHIFT_KEY) && anchor >= 0) {
        SelectRange(std::min(anchor, index), std::max(anchor, index), false);
        cursor = index;
    } else if (type == B_MULTIPLE_SELECTION_LIST && (modifiers & B_COMMAND_KEY)) {
        if (item->IsSelected())
            Deselect(index);
        else
            SelectRange(index, index, true);
        anchor = cursor = index;
    } else {
        Select(index);
    }
}

int32 BListView::ItemsPerPage() const
{
    // Items 10 to 17 in view give 7, so a page move keeps one of them in sight. The result is at
    // least 1, or a page key would not move in a very low view.
    int32 first = std::max(0, IndexOf(BPoint(0, Bounds().top)));
    int32 last = IndexOf(BPoint(0, Bounds().bottom));
    return std::max(1, (last < 0 ? CountItems() : last) - first);
}

void BListView::MoveSelection(int32 index, bool extend)
{
    // The list must not be empty, or the clamp's bounds would cross; KeyDown turns empty lists
    // away first.
    index = std::clamp(index, 0, CountItems() - 1);
    // Disabled items are passed over in the direction of the move.
    int32 step = index >= cursor ? 1 : -1;
    // Running off either end leaves no item, and the selection then stays as it is.
    while (ItemAt(index) && !ItemAt(index)->IsEnabled())
        index += step;
    if (ItemAt(index) == nullptr)
        return;
    if (extend && type == B_MULTIPLE_SELECTION_LIST && anchor >= 0) {
        SelectRange(std::min(anchor, index), std::max(anchor, index), false);
        cursor = index;
    } else {
        Select(index);
    }
    ScrollToSelection();
}

void BListView::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || IsEmpty()) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 modifiers = 0;
    if (BMessage* message = Window() ? Window()->CurrentMessage() : nullptr)
        message->FindInt32("modifiers", &modifiers);
    bool extend = modifiers & B_SHIFT_KEY;
    int32 at = cursor >= 0 ? cursor : CurrentSelection();
    switch (bytes[0]) {
    case B_UP_ARROW:
        // With no place to start from, Up takes the last item and Down the first.
        MoveSelection(at < 0 ? CountItems() - 1 : at - 1, extend);
        break;
    case B_DOWN_ARROW:
        MoveSelection(at < 0 ? 0 : at + 1, extend);
        break;
    case B_HOME:
        MoveSelection(0, extend);
        break;
    case B_END:
        MoveSelection(CountItems() - 1, extend);
        break;
    case B_PAGE_UP:
        MoveSelection(std::max(at, 0) - ItemsPerPage(), extend);
        break;
    case B_PAGE_DOWN:
        MoveSelection(std::max(at, 0) + ItemsPerPage(), extend);
        break;
    case B_ENTER:
        if (CurrentSelection() >= 0)
            Invoke();
        break;
    default:
        BView::KeyDown(bytes, numBytes);
    }
}
