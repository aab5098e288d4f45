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

int32 ColumnListView::ExpanderColumn() const
{
    if (!hierarchical)
        return -1;
    for (int32 index = 0; index < CountColumns(); index++)
        if (columns[(size_t)index]->Flags() & CLV_EXPANDER)
            return index;
    return -1;
}

float ColumnListView::Indent(int32 row) const
{
    return LEVEL_INDENT * (float)rows[(size_t)row]->OutlineLevel();
}

BRect ColumnListView::LatchFrame(int32 row) const
{
    int32 expander = ExpanderColumn();
    CLVListItem* item = ItemAt(row);
    if (expander < 0 || item == nullptr || !item->IsSuperItem())
        return BRect();
    BRect frame = ColumnFrame(expander).OffsetByCopy(Indent(row), 0);
    BRect rowFrame = ItemFrame(row);
    frame.top = rowFrame.top;
    frame.bottom = rowFrame.bottom;
    return frame;
}

void ColumnListView::Draw(BRect updateRect)
{
    int32 first = std::max(0, IndexOf(BPoint(0, updateRect.top)));
    int32 expander = ExpanderColumn();
    BRect bounds = Bounds();
    bool wholeWidth = updateRect.left <= bounds.left && updateRect.right >= bounds.right;
    for (int32 row = first; row < CountItems(); row++) {
        BRect frame = ItemFrame(row);
        if (frame.top > updateRect.bottom)
            break;
        CLVListItem* item = rows[(size_t)row];
        bool complete = wholeWidth && updateRect.top <= frame.top && updateRect.bottom >= frame.bottom;
        // The expander's cell widens by the row's indent, which the next cell gives up.
        float indent = 0;
        float left = 0;
        for (int32 place = 0; place <= CountColumns(); place++) {
            int32 index = place < CountColumns() ? displayOrder[(size_t)place] : -1;
            float width = index >= 0 ? columns[(size_t)index]->Width() : std::max(0.0f, bounds.right + 1 - left);
            BRect cell(left + indent, frame.top, left + width - 1, frame.bottom);
            left += width;
            indent = 0;
            if (index == expander && index >= 0) {
                indent = Indent(row);
                cell.right += indent;
            }
            if (!cell.IsValid() || !cell.Intersects(updateRect))
                continue;
            BRegion clip(cell & updateRect);
            ConstrainClippingRegion(&clip);
            item->DrawItemColumn(this, cell, index, complete);
            if (index == expander && item->IsSuperItem())
                DrawLatch(LatchFrame(row), item->IsExpanded());
            ConstrainClippingRegion(nullptr);
        }
    }
}

void ColumnListView::DrawLatch(BRect frame, bool expanded)
{
    float x = frame.left + std::floor((std::min(frame.Width() + 1, 2 * LATCH_SIZE) - LATCH_SIZE) / 2);
    float y = frame.top + std::floor((frame.Height() + 1 - LATCH_SIZE) / 2);
    rgb_color saved = HighColor();
    SetHighColor(ControlLook::SCROLL_THUMB_PRESSED);
    if (expanded)
        FillTriangle(BPoint(x, y + 1), BPoint(x + LATCH_SIZE, y + 1), BPoint(x + LATCH_SIZE / 2, y + LATCH_SIZE - 1));
    else
        FillTriangle(BPoint(x + 1, y), BPoint(x + 1, y + LATCH_SIZE), BPoint(x + LATCH_SIZE - 1, y + LATCH_SIZE / 2));
    SetHighColor(saved);
}
