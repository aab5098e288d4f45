/*
 * Draws the column labels and turns a drag on a column's right edge into width changes. All
 * geometry comes from the list, so header and rows share one layout. A press picks the column and
 * records its starting width, moves set the width through the column, and the release ends the
 * drag. The column then tells the list, which redraws both views.
 */
#include "platform/columnlist/CLVColumnLabelView.h"

#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

// How near a column's right edge a press starts a resize.
constexpr float EDGE_SLOP = 3;
// Room around a label's text.
constexpr float LABEL_INSET = 4;
constexpr float LABEL_MARGIN = 6;

} // namespace

CLVColumnLabelView::CLVColumnLabelView(BRect frame, ColumnListView* list, const BFont* labelFont)
    : BView(frame, "column labels", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW)
    , list(list)
{
    SetViewColor(ControlLook::PANEL);
    SetFont(labelFont);
}

float CLVColumnLabelView::HeightFor(const BFont* labelFont)
{
    return ControlLook::LineHeight(*labelFont) + LABEL_MARGIN;
}

void CLVColumnLabelView::Draw(BRect updateRect)
{
    BRect bounds = Bounds();
    float baseline = ControlLook::CenteredBaseline(this, bounds);
    SetHighColor(ControlLook::BORDER);
    StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
    for (int32 place = 0; place < list->CountColumns(); place++) {
        int32 index = list->ColumnAtDisplayPlace(place);
        CLVColumn* column = list->ColumnAt(index);
        BRect cell = list->ColumnFrame(index);
        cell.top = bounds.top;
        // The bottom pixel row is left to the line drawn under the whole header.
        cell.bottom = bounds.bottom - 1;
        if (!cell.Intersects(updateRect))
            continue;
        SetHighColor(ControlLook::BORDER);
        StrokeLine(cell.RightTop(), cell.RightBottom());
        BString text(column->Label());
        if (text.Length() == 0)
            continue;
        BFont font;
        GetFont(&font);
        font.TruncateString(&text, B_TRUNCATE_END, cell.Width() - 2 * LABEL_INSET);
        SetHighColor(ControlLook::TEXT);
        SetLowColor(ControlLook::PANEL);
        DrawString(text.String(), BPoint(cell.left + LABEL_INSET, baseline));
    }
}

// Zero-width columns can be opened again because of the search order: with widths 50 and 0 both
// right edges lie at 49, and a press there finds the second column.
int32 CLVColumnLabelView::EdgeAt(float x) const
{
    // From the right, so that a narrow column next to a resizable one can still be reached
    // from its own side.
    for (int32 place = list->CountColumns() - 1; place >= 0; place--) {
        int32 index = list->ColumnAtDisplayPlace(place);
        if (list->ColumnAt(index)->Flags() & CLV_NOT_RESIZABLE)
            continue;
        float edge = list->ColumnFrame(index).right;
        if (std::fabs(x - edge) <= EDGE_SLOP)
            return index;
    }
    return -1;
}

void CLVColumnLabelView::MouseDown(BPoint where)
{
    dragColumn = EdgeAt(where.x);
    if (dragColumn < 0)
        return;
    dragStartX = where.x;
    dragStartWidth = list->ColumnAt(dragColumn)->Width();
    // Pointer events keep coming after the pointer leaves the header, so a drag isn't cut off
    // there and its release still arrives.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}

void CLVColumnLabelView::MouseMoved(BPoint where, uint32, const BMessage*)
{
    if (dragColumn < 0)
        return;
    // The width comes from the whole distance since the press, not from the last step, so rounding
    // and time spent at the minimum add no drift. A width of 80 pressed at 79 and dragged to 99.4
    // gives 100.
    list->ColumnAt(dragColumn)->SetWidth(std::round(dragStartWidth + where.x - dragStartX));
}

void CLVColumnLabelView::MouseUp(BPoint where)
{
    // The release position is applied while dragColumn is still set; once it is -1, MouseMoved
    // ignores the call.
    MouseMoved(where, B_INSIDE_VIEW, nullptr);
    dragColumn = -1;
}
