/*
 * Handles selection, scrolling to a row, and mouse and key input for the shown rows. The selected
 * state lives in each item, while anchor (the fixed end of a range) and lead (the row last moved
 * to) are kept as item pointers and turned back into row numbers with IndexOf when needed. Input
 * handlers work out a target row and call Select, SelectRange or Deselect, which change rows
 * through SetSelected and report at most one SelectionChanged for the whole operation.
 */
#include "platform/columnlist/ColumnListView.h"

#include "platform/interface/Window.h"

#include <algorithm>

// Redraws the row and returns true only when the state really changes; callers gather these
// results to decide whether to notify. The row must be valid.
bool ColumnListView::SetSelected(int32 row, bool on)
{
    CLVListItem* item = rows[(size_t)row];
    if (item->selected == on)
        return false;
    item->selected = on;
    InvalidateItem(row);
    return true;
}

void ColumnListView::Select(int32 index, bool extend)
{
    if (index < 0 || index >= CountItems())
        return;
    bool changed = false;
    if (!extend || type == B_SINGLE_SELECTION_LIST)
        for (int32 row = 0; row < CountItems(); row++)
            if (row != index)
                changed |= SetSelected(row, false);
    changed |= SetSelected(index, true);
    // Set even if the selection stayed the same, so the next range starts from this row.
    anchor = lead = rows[(size_t)index];
    if (changed)
        SelectionChanged();
}

// The anchor stays put while the other end moves: with the anchor at row 2, going to 5 selects 2
// to 5, and then going to 1 selects 1 to 2. Rows outside the range are deselected. Apart from the
// fallback to Select, the row is not checked, so callers pass a valid one.
void ColumnListView::SelectRange(int32 to)
{
    int32 from = IndexOf(anchor);
    if (from < 0 || type == B_SINGLE_SELECTION_LIST) {
        Select(to);
        return;
    }
    bool changed = false;
    for (int32 row = 0; row < CountItems(); row++)
        changed |= SetSelected(row, row >= std::min(from, to) && row <= std::max(from, to));
    lead = rows[(size_t)to];
    if (changed)
        SelectionChanged();
}

void ColumnListView::Deselect(int32 index)
{
    if (index >= 0 && index < CountItems() && SetSelected(index, false))
        SelectionChanged();
}

void ColumnListView::DeselectAll()
{
    bool changed = false;
    for (int32 row = 0; row < CountItems(); row++)
        changed |= SetSelected(row, false);
    if (changed)
        SelectionChanged();
}

// Finds the selected row number n, counting from 0. With rows 2 and 5 selected and n = 1, row 2
// lowers n to 0 and row 5 is returned. Too few selected rows give -1.
int32 ColumnListView::CurrentSelection(int32 n) const
{
    for (int32 row = 0; row < CountItems(); row++)
        if (rows[(size_t)row]->selected && n-- == 0)
            return row;
    return -1;
}

bool ColumnListView::IsItemSelected(int32 index) const
{
    CLVListItem* item = ItemAt(index);
    return item && item->selected;
}

void ColumnListView::ScrollToSelection()
{
    ScrollToRow(CurrentSelection());
}

void ColumnListView::ScrollToRow(int32 row)
{
    BRect frame = ItemFrame(row);
    if (!frame.IsValid())
        return;
    BRect bounds = Bounds();
    if (frame.top < bounds.top)
        ScrollTo(bounds.left, frame.top);
    else if (frame.bottom > bounds.bottom)
        ScrollTo(bounds.left, frame.bottom - bounds.Height());
}

void ColumnListView::MouseDown(BPoint where)
{
    int32 clicks = 1, modifiers = 0;
    if (BMessage* message = Window()->CurrentMessage()) {
        message->FindInt32("clicks", &clicks);
        message->FindInt32("modifiers", &modifiers);
    }
    if (Flags() & B_NAVIGABLE)
        MakeFocus(true);
    int32 row = IndexOf(where);
    if (row < 0) {
        // A press off the rows clears the selection, unless a modifier shows that the user is
        // extending it.
        if (!(modifiers & (B_SHIFT_KEY | B_COMMAND_KEY)))
            DeselectAll();
        return;
    }
    CLVListItem* item = rows[(size_t)row];
    if (LatchFrame(row).Contains(where)) {
        if (item->IsExpanded())
            Collapse(item);
        else
            Expand(item);
        return;
    }
    // Read before the selection changes, since the double click test below needs the earlier
    // state.
    bool wasSelected = item->selected;
    bool multiple = type == B_MULTIPLE_SELECTION_LIST;
    if (multiple && (modifiers & B_SHIFT_KEY)) {
        SelectRange(row);
    } else if (multiple && (modifiers & B_COMMAND_KEY)) {
        if (wasSelected) {
            Deselect(row);
            // Deselect leaves both pointers alone, so they are set here for a following range to
            // start at this row.
            anchor = lead = item;
        } else {
            Select(row, true);
        }
    } else {
        Select(row);
    }
    // The second press of a double click invokes the row that the first one selected.
    if (clicks >= 2 && wasSelected && item->selected)
        Invoke();
}

void ColumnListView::MoveSelection(int32 to, bool extend)
{
    if (CountItems() == 0)
        return;
    // Callers may pass a row one step outside either end. In a list of 10, -1 becomes 0 and 10
    // becomes 9. The empty list has left already, as it has no row to clamp to.
    to = std::max(0, std::min(to, CountItems() - 1));
    if (extend)
        SelectRange(to);
    else
        Select(to);
    ScrollToRow(to);
}

void ColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 modifiers = 0;
    if (BMessage* message = Window()->CurrentMessage())
        message->FindInt32("modifiers", &modifiers);
    bool extend = modifiers & B_SHIFT_KEY;
    int32 current = IndexOf(lead);
    // Without a lead row, movement starts from the first selected row; with neither, up goes to
    // the last row and down to the first.
    if (current < 0)
        current = CurrentSelection();
    float page = Bounds().Height();
    switch (bytes[0]) {
    case B_UP_ARROW:
        MoveSelection(current < 0 ? CountItems() - 1 : current - 1, extend);
        break;
    case B_DOWN_ARROW:
        MoveSelection(current < 0 ? 0 : current + 1, extend);
        break;
    case B_HOME:
        MoveSelection(0, extend);
        break;
    case B_END:
        MoveSelection(CountItems() - 1, extend);
        break;
    case B_PAGE_UP:
        MoveSelection(current < 0 ? 0 : IndexOf(BPoint(0, std::max(0.0f, ItemFrame(current).top - page))), extend);
        break;
    case B_PAGE_DOWN:
        // The target is the row found one view height below the current top. Limiting the point to
        // DataHeight() - 1 keeps it within the rows near the end of the list.
        MoveSelection(current < 0 ? 0 : IndexOf(BPoint(0, std::min(ItemFrame(current).top + page, DataHeight() - 1))),
            extend);
        break;
    case B_LEFT_ARROW:
        if (hierarchical && current >= 0)
            Collapse(rows[(size_t)current]);
        break;
    case B_RIGHT_ARROW:
        if (hierarchical && current >= 0)
            Expand(rows[(size_t)current]);
        break;
    case B_ENTER:
        if (current >= 0)
            Invoke();
        break;
    default:
        BView::KeyDown(bytes, numBytes);
        break;
    }
}
