#include "platform/columnlist/ColumnListView.h"

#include <algorithm>
#include <cmath>

namespace {

// How far each outline level moves the cell right of the expander column.
constexpr float LEVEL_INDENT = 16;
// The triangle's size.
constexpr float LATCH_SIZE = 8;

} // namespace

void ColumnListView::Draw(BRect updateRect)
{
    int32 first = std::max(0, IndexOf(BPoint(0, updateRect.top)));
    int32 expander = -1;
    for (int32 index = 0; index < CountColumns(); index++)
        if (hierarchical && (columns[(size_t)index]->Flags() & CLV_EXPANDER))
            expander = index;
    BRect bounds = Bounds();
    bool wholeWidth = updateRect.left <= bounds.left && updateRect.right >= bounds.right;
    for (int32 row = first; row < CountItems(); row++) {
        BRect frame = ItemFrame(row);
        if (frame.top > updateRect.bottom)
            break;
        CLVListItem* item = rows[(size_t)row];
        bool complete = wholeWidth && updateRect.top <= frame.top && updateRect.bottom >= frame.bottom;
        float left = 0;
        bool indentNext = false;
        for (int32 place = 0; place <= CountColumns(); place++) {
            int32 index = place < CountColumns() ? displayOrder[(size_t)place] : -1;
            float width = index >= 0 ? columns[(size_t)index]->Width() : std::max(0.0f, bounds.right + 1 - left);
            BRect cell(left, frame.top, left + width - 1, frame.bottom);
            left += width;
            // The column right of the expander shows the outline level.
            BRect content = cell;
            if (indentNext)
                content.left += LEVEL_INDENT * (float)item->OutlineLevel();
            indentNext = index == expander && index >= 0;
            if (!cell.IsValid() || !cell.Intersects(updateRect))
                continue;
            BRegion clip(cell & updateRect);
            ConstrainClippingRegion(&clip);
            item->DrawItemColumn(this, content, index, complete);
            if (index == expander && item->IsSuperItem())
                DrawLatch(cell, item->IsExpanded());
            ConstrainClippingRegion(nullptr);
        }
    }
}

void ColumnListView::DrawLatch(BRect cell, bool expanded)
{
    float x = cell.left + std::floor((std::min(cell.Width() + 1, 2 * LATCH_SIZE) - LATCH_SIZE) / 2);
    float y = cell.top + std::floor((cell.Height() + 1 - LATCH_SIZE) / 2);
    rgb_color saved = HighColor();
    SetHighColor(tint_color(ui_color(B_DOCUMENT_BACKGROUND_COLOR), B_DARKEN_4_TINT));
    if (expanded)
        FillTriangle(BPoint(x, y + 1), BPoint(x + LATCH_SIZE, y + 1), BPoint(x + LATCH_SIZE / 2, y + LATCH_SIZE - 1));
    else
        FillTriangle(BPoint(x + 1, y), BPoint(x + 1, y + LATCH_SIZE), BPoint(x + LATCH_SIZE - 1, y + LATCH_SIZE / 2));
    SetHighColor(saved);
}
