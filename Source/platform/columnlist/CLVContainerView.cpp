/*
 * Lays out a list with its header above, optional scroll bars at the right and bottom, and an
 * optional border around them. The constructor links the list to this view, then places the
 * header, the list and the bars in that order. Drawing fills the corners that no child covers and
 * takes the border's focus state from the list.
 */
#include "platform/columnlist/CLVContainerView.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ScrollBar.h"

namespace {

// The border's line, and a pixel inside it that turns into the focus colour.
constexpr float BORDER_INSET = 2;

} // namespace

CLVContainerView::CLVContainerView(BRect frame, ColumnListView* list, uint32 resizingMode, bool horizontal,
    bool vertical, border_style border, const BFont* labelFont)
    : BView(frame, nullptr, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS)
    , list(list)
    , border(border)
{
    SetViewColor(ControlLook::FIELD);
    // This link and the header must exist before the list is resized or attached, because the
    // list's resize and attach hooks reach the header and scroll bars through its container.
    list->container = this;
    BRect inside = Inside();
    float headerHeight = CLVColumnLabelView::HeightFor(labelFont);
    header = new CLVColumnLabelView(
        BRect(inside.left, inside.top, inside.right, inside.top + headerHeight - 1), list, labelFont);
    AddChild(header);
    float barWidth = vertical ? B_V_SCROLL_BAR_WIDTH : 0;
    float barHeight = horizontal ? B_H_SCROLL_BAR_HEIGHT : 0;
    // Rectangles include their last pixel, so a header of headerHeight pixels ends at top +
    // headerHeight - 1 and the list starts on the next row.
    BRect listFrame(inside.left, inside.top + headerHeight, inside.right - barWidth, inside.bottom - barHeight);
    // The header is narrowed to the list's width, which leaves the corner above the vertical bar
    // for Draw to fill.
    header->ResizeTo(listFrame.Width(), headerHeight - 1);
    list->MoveTo(listFrame.LeftTop());
    list->ResizeTo(listFrame.Width(), listFrame.Height());
    AddChild(list);
    // The bars start with an empty range; the list's FitWidth sets the horizontal one once the
    // columns' width is known.
    if (vertical)
        AddChild(new BScrollBar(BRect(listFrame.right + 1, listFrame.top, inside.right, listFrame.bottom),
            "vertical scroll bar", list, 0, 0, B_VERTICAL));
    if (horizontal)
        AddChild(new BScrollBar(BRect(listFrame.left, listFrame.bottom + 1, listFrame.right, inside.bottom),
            "horizontal scroll bar", list, 0, 0, B_HORIZONTAL));
}

BRect CLVContainerView::Inside() const
{
    float inset = border == B_NO_BORDER ? 0 : BORDER_INSET;
    return Bounds().InsetByCopy(inset, inset);
}

// The children are searched on each call, so no pointer is kept to a bar that has been taken out.
BScrollBar* CLVContainerView::ScrollBar(orientation direction) const
{
    for (int32 i = 0; i < CountChildren(); i++) {
        auto* bar = dynamic_cast<BScrollBar*>(ChildAt(i));
        if (bar && bar->Orientation() == direction)
            return bar;
    }
    return nullptr;
}

void CLVContainerView::Draw(BRect)
{
    // The corners beside the header and between the bars take the panel's colour.
    BRect listFrame = list->Frame();
    BRect inside = Inside();
    SetHighColor(ControlLook::PANEL);
    if (listFrame.right < inside.right)
        FillRect(BRect(listFrame.right + 1, inside.top, inside.right, listFrame.top - 1));
    if (listFrame.right < inside.right && listFrame.bottom < inside.bottom)
        FillRect(BRect(listFrame.right + 1, listFrame.bottom + 1, inside.right, inside.bottom));
    // The focus state is read at drawing time, so the list invalidates this view when its focus or
    // its window's activation changes.
    if (border != B_NO_BORDER)
        ControlLook::DrawBorder(
            this, Bounds(), ControlLook::CORNER_RADIUS, list->ShowsFocus() ? (uint32)ControlLook::FOCUSED : 0u);
}
