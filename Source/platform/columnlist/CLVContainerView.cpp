#include "platform/columnlist/CLVContainerView.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/columnlist/ColumnListView.h"

namespace {

float BorderWidth(border_style border)
{
    switch (border) {
    case B_PLAIN_BORDER:
        return 1;
    case B_FANCY_BORDER:
        return 2;
    default:
        return 0;
    }
}

} // namespace

CLVContainerView::CLVContainerView(BRect frame, ColumnListView* list, uint32 resizingMode, bool horizontal,
    bool vertical, border_style border, const BFont* labelFont)
    : BView(frame, nullptr, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS), list(list), border(border)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    list->container = this;
    float inset = BorderWidth(border);
    BRect inside = Bounds().InsetByCopy(inset, inset);
    float headerHeight = CLVColumnLabelView::HeightFor(labelFont);
    header = new CLVColumnLabelView(
        BRect(inside.left, inside.top, inside.right, inside.top + headerHeight - 1), list, labelFont);
    AddChild(header);
    list->MoveTo(inside.left, inside.top + headerHeight);
    list->ResizeTo(inside.Width(), inside.Height() - headerHeight);
    AddChild(list);
}

void CLVContainerView::Draw(BRect)
{
    BRect frame = Bounds();
    if (border == B_NO_BORDER)
        return;
    rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
    if (border == B_FANCY_BORDER) {
        SetHighColor(tint_color(panel, B_DARKEN_1_TINT));
        StrokeLine(frame.LeftBottom(), frame.LeftTop());
        StrokeLine(frame.RightTop());
        SetHighColor(tint_color(panel, B_LIGHTEN_2_TINT));
        StrokeLine(frame.RightBottom());
        StrokeLine(frame.LeftBottom());
        frame.InsetBy(1, 1);
    }
    SetHighColor(tint_color(panel, B_DARKEN_3_TINT));
    StrokeRect(frame);
}
