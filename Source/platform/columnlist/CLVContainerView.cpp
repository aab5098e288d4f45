#include "platform/columnlist/CLVContainerView.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/ControlLook.h"

namespace {

// The border's line, and a pixel inside it that turns into the focus colour.
constexpr float BORDER_INSET = 2;

} // namespace

CLVContainerView::CLVContainerView(BRect frame, ColumnListView* list, uint32 resizingMode, bool horizontal,
    bool vertical, border_style border, const BFont* labelFont)
    : BView(frame, nullptr, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS), list(list), border(border)
{
    SetViewColor(ControlLook::FIELD);
    list->container = this;
    float inset = border == B_NO_BORDER ? 0 : BORDER_INSET;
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
    if (border != B_NO_BORDER)
        ControlLook::DrawBorder(this, Bounds(), ControlLook::CORNER_RADIUS,
            list->ShowsFocus() ? (uint32)ControlLook::FOCUSED : 0u);
}
