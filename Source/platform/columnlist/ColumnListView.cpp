/*
 * Owns the columns, maps their indices to display places and keeps the rows, header and horizontal
 * scroll bar in step. Adding or resizing a column, resizing the view and attaching it to a window
 * all lead to FitWidth, which updates the bar and then passes the current position through
 * ScrollTo. ScrollTo limits that position to the columns' width and moves the header along. The
 * container must therefore be set before these methods run.
 */
#include "platform/columnlist/ColumnListView.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/columnlist/CLVContainerView.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ScrollBar.h"

#include <algorithm>

ColumnListView::ColumnListView(BRect frame, CLVContainerView** containerView, const char* name, uint32 resizingMode,
    uint32 flags, list_view_type type, bool hierarchical, bool horizontal, bool vertical, border_style border,
    const BFont* labelFont)
    : BListView(frame.OffsetToCopy(0, 0), name, type, B_FOLLOW_ALL, flags)
    , hierarchical(hierarchical)
{
    // The container makes itself this list's container before it lays the list out.
    new CLVContainerView(frame, this, resizingMode, horizontal, vertical, border, labelFont);
    if (containerView)
        *containerView = container;
}

ColumnListView::~ColumnListView() = default;

bool ColumnListView::AddColumn(CLVColumn* column)
{
    if (column == nullptr || column->owner)
        return false;
    column->owner = this;
    // The size is read before the column is appended, so it equals the new column's index: 2 when
    // two columns exist. A refused column stays with the caller.
    displayOrder.push_back((int32)columns.size());
    columns.emplace_back(column);
    Invalidate();
    container->Header()->Invalidate();
    FitWidth();
    return true;
}

CLVColumn* ColumnListView::ColumnAt(int32 index) const
{
    return index >= 0 && index < CountColumns() ? columns[(size_t)index].get() : nullptr;
}

int32 ColumnListView::IndexOfColumn(const CLVColumn* column) const
{
    for (int32 i = 0; i < CountColumns(); i++)
        if (columns[(size_t)i].get() == column)
            return i;
    return -1;
}

// The array must hold CountColumns() values. Sorting a copy shows whether each index occurs once:
// {2, 0, 1} sorts to 0, 1, 2 and passes, while {0, 0, 2} fails at position 1 and leaves the old
// order in place. The total width is unchanged, so the scroll range needs no update.
bool ColumnListView::SetDisplayOrder(const int32* order)
{
    std::vector<int32> wanted(order, order + columns.size());
    std::vector<int32> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    for (int32 i = 0; i < CountColumns(); i++)
        if (sorted[(size_t)i] != i)
            return false;
    displayOrder = wanted;
    Invalidate();
    container->Header()->Invalidate();
    return true;
}

// The caller's array needs room for CountColumns() values.
void ColumnListView::GetDisplayOrder(int32* order) const
{
    std::copy(displayOrder.begin(), displayOrder.end(), order);
}

int32 ColumnListView::ColumnAtDisplayPlace(int32 place) const
{
    return place >= 0 && place < CountColumns() ? displayOrder[(size_t)place] : -1;
}

// Widths are summed in display order up to the wanted column. Widths 50 and 30 give 0 to 49 and 50
// to 79, as the right edge is the last pixel inside. An index that isn't shown gives a default
// rectangle.
BRect ColumnListView::ColumnFrame(int32 index) const
{
    float left = 0;
    BRect bounds = Bounds();
    for (int32 shown : displayOrder) {
        float width = columns[(size_t)shown]->Width();
        if (shown == index)
            return BRect(left, bounds.top, left + width - 1, bounds.bottom);
        left += width;
    }
    return BRect();
}

float ColumnListView::DataWidth() const
{
    float width = 0;
    for (auto& column : columns)
        width += column->Width();
    return width;
}

// The column already has its new width here. Its left edge depends only on the columns before it,
// so it is the same as before the change. The hook runs last and sees the new scroll range and
// position.
void ColumnListView::ColumnResized(CLVColumn* column)
{
    int32 index = IndexOfColumn(column);
    // Every column right of this one moved, so everything from its left edge on is redrawn.
    BRect moved = Bounds();
    moved.left = ColumnFrame(index).left;
    Invalidate(moved);
    BRect labels = container->Header()->Bounds();
    labels.left = moved.left;
    container->Header()->Invalidate(labels);
    FitWidth();
    ColumnWidthChanged(index, column->Width());
}

// With 200 pixels visible and 500 of columns, the range is 0 to 300, the proportion 0.4 and the
// large step 184, which keeps 16 pixels of the previous view in sight.
void ColumnListView::FitWidth()
{
    BRect bounds = Bounds();
    float visible = bounds.Width() + 1, total = DataWidth();
    if (BScrollBar* bar = container->ScrollBar(B_HORIZONTAL)) {
        bar->SetRange(0, std::max(0.0f, total - visible));
        bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1);
        bar->SetSteps(16, std::max(16.0f, visible - 16));
    }
    // Scrolling to the current position looks idle, but the limit in ScrollTo pulls the view back
    // when the columns have become narrower or the list wider.
    ScrollTo(bounds.LeftTop());
}

void ColumnListView::AttachedToWindow()
{
    BListView::AttachedToWindow();
    FitWidth();
}

void ColumnListView::FrameResized(float width, float height)
{
    BListView::FrameResized(width, height);
    FitWidth();
}

// Only the horizontal position is limited here. Columns of 500 pixels in bounds whose Width() is
// 199 allow at most 300; when the columns are narrower than the view the limit is negative, and
// the outer max makes it 0.
void ColumnListView::ScrollTo(BPoint where)
{
    BRect bounds = Bounds();
    where.x = std::max(0.0f, std::min(where.x, DataWidth() - bounds.Width() - 1));
    BListView::ScrollTo(where);
    // The header follows the position the list view really reached, not the one asked for.
    container->Header()->ScrollTo(BPoint(Bounds().left, 0));
}

bool ColumnListView::ShowsFocus() const
{
    return ControlLook::ShowsFocus(this);
}

void ColumnListView::MakeFocus(bool focus)
{
    BListView::MakeFocus(focus);
    // The focus border belongs to the container, so redrawing the list alone would leave it stale.
    container->Invalidate();
}

void ColumnListView::WindowActivated(bool active)
{
    BListView::WindowActivated(active);
    container->Invalidate();
}
