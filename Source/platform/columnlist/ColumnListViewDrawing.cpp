/*
 * Lays out and draws one row at a time. DrawRow walks the columns in display order, clips to each
 * cell and lets the item draw it, then adds the triangle for super items in the expander column.
 * The outline level shifts the triangle and widens the expander's cell at its neighbour's expense,
 * so later columns keep their header positions.
 */
#include "platform/columnlist/ColumnListView.h"

#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

// How far each outline level moves the expander's triangle and the next column's start.
constexpr float LEVEL_INDENT = 16;
// The triangle's size.
constexpr float LATCH_SIZE = 8;

} // namespace

// The first flagged column in index order wins, whatever the display order.
int32 ColumnListView::ExpanderColumn() const
{
    if (!hierarchical)
        return -1;
    for (int32 index = 0; index < CountColumns(); index++)
        if (columns[(size_t)index]->Flags() & CLV_EXPANDER)
            return index;
    return -1;
}

float ColumnListView::Indent(const CLVListItem* item) const
{
    return LEVEL_INDENT * (float)item->OutlineLevel();
}

// Horizontal edges come from the column and vertical ones from the row. An item that can't be
// collapsed, or a list without an expander, gets a default rectangle.
BRect ColumnListView::LatchFrame(const CLVListItem* item, BRect rowFrame) const
{
    int32 expander = ExpanderColumn();
    if (expander < 0 || !item->IsSuperItem())
        return BRect();
    BRect frame = ColumnFrame(expander).OffsetByCopy(Indent(item), 0);
    frame.top = rowFrame.top;
    frame.bottom = rowFrame.bottom;
    return frame;
}

void ColumnListView::DrawRow(CLVListItem* item, BRect rowFrame, bool complete)
{
    int32 expander = ExpanderColumn();
    // The expander's cell widens by the row's indent, which the next cell gives up.
    float indent = 0;
    float left = 0;
    // The extra last pass, with index -1, covers the row right of the columns. Its width is 0 when
    // they already fill the row, which makes the cell invalid and skips it.
    for (int32 place = 0; place <= CountColumns(); place++) {
        int32 index = place < CountColumns() ? displayOrder[(size_t)place] : -1;
        float width = index >= 0 ? columns[(size_t)index]->Width() : std::max(0.0f, rowFrame.right + 1 - left);
        BRect cell(left + indent, rowFrame.top, left + width - 1, rowFrame.bottom);
        left += width;
        indent = 0;
        // With columns of 100 and 60 and an expander first at level 2, the indent is 32: its cell
        // runs from 0 to 131 and the next from 132 to 159. The test for index >= 0 keeps the last
        // pass from matching an absent expander, which is also -1.
        if (index == expander && index >= 0) {
            indent = Indent(item);
            cell.right += indent;
        }
        // A neighbour no wider than the indent ends up with its left edge past its right and is
        // not drawn.
        if (!cell.IsValid() || !cell.Intersects(rowFrame))
            continue;
        BRegion clip(cell);
        // The saved state brings back the clipping and colours after each cell, including the high
        // colour that DrawLatch changes.
        PushState();
        ConstrainClippingRegion(&clip);
        item->DrawItemColumn(this, cell, index, complete);
        // The triangle comes after the cell, whose background would otherwise cover it.
        if (index == expander && item->IsSuperItem())
            DrawLatch(LatchFrame(item, rowFrame), item->IsExpanded());
        PopState();
    }
}

void ColumnListView::DrawLatch(BRect frame, bool expanded)
{
    // The triangle is centred in the first 16 pixels, or in the whole frame when that is narrower:
    // 4 pixels in for a wide column, 1 for a 10-pixel one.
    float x = frame.left + std::floor((std::min(frame.Width() + 1, 2 * LATCH_SIZE) - LATCH_SIZE) / 2);
    float y = frame.top + std::floor((frame.Height() + 1 - LATCH_SIZE) / 2);
    SetHighColor(ControlLook::SCROLL_THUMB_PRESSED);
    if (expanded)
        FillTriangle(BPoint(x, y + 1), BPoint(x + LATCH_SIZE, y + 1), BPoint(x + LATCH_SIZE / 2, y + LATCH_SIZE - 1));
    else
        FillTriangle(BPoint(x + 1, y), BPoint(x + 1, y + LATCH_SIZE), BPoint(x + LATCH_SIZE - 1, y + LATCH_SIZE / 2));
}
