/*
 * Wraps a target view in a border and optional scroll bars, and lays them out. The constructor
 * grows its own frame from the target's, adopts the target and the bars as children, and lets
 * Arrange place them; SetBorder runs Arrange again. The bars start with an empty range, so they
 * show no thumb until a range is set on them.
 */
#include "platform/interface/controls/ScrollView.h"

#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ScrollBar.h"

namespace {

BRect GrownFrame(BView* target, float border, bool horizontal, bool vertical)
{
    // Read before the target is moved into the scroll view, while its frame is still in the old
    // parent's coordinates. A target from 0 to 99 with a border of 2 and a vertical bar gives -2
    // to 115.
    BRect frame = target ? target->Frame() : BRect(0, 0, 0, 0);
    frame.InsetBy(-border, -border);
    if (vertical)
        frame.right += B_V_SCROLL_BAR_WIDTH;
    if (horizontal)
        frame.bottom += B_H_SCROLL_BAR_HEIGHT;
    return frame;
}

} // namespace

float BScrollView::BorderSize(border_style style)
{
    // The fancy border has room for the two pixels of the highlight.
    return style == B_FANCY_BORDER ? 2 : style == B_PLAIN_BORDER ? 1 : 0;
}

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags, bool horizontal,
    bool vertical, border_style border)
    : BView(GrownFrame(target, BorderSize(border), horizontal, vertical), name, resizingMode,
        flags | B_WILL_DRAW | B_FRAME_EVENTS)
    , target(target)
    , border(border)
{
    SetViewColor(ControlLook::PANEL);
    if (target) {
        // The target takes up later changes of the scroll view's size.
        target->SetResizingMode(B_FOLLOW_ALL_SIDES);
        AddChild(target);
    }
    BRect bar(0, 0, B_V_SCROLL_BAR_WIDTH - 1, B_H_SCROLL_BAR_HEIGHT - 1);
    if (vertical) {
        verticalBar = new BScrollBar(bar, "_VSB_", target, 0, 0, B_VERTICAL);
        AddChild(verticalBar);
    }
    if (horizontal) {
        horizontalBar = new BScrollBar(bar, "_HSB_", target, 0, 0, B_HORIZONTAL);
        AddChild(horizontalBar);
    }
    Arrange();
}

void BScrollView::Arrange()
{
    float size = BorderSize(border);
    BRect inner = Bounds().InsetByCopy(size, size);
    float right = inner.right - (verticalBar ? B_V_SCROLL_BAR_WIDTH : 0);
    float bottom = inner.bottom - (horizontalBar ? B_H_SCROLL_BAR_HEIGHT : 0);
    if (target) {
        target->MoveTo(inner.left, inner.top);
        target->ResizeTo(right - inner.left, bottom - inner.top);
    }
    if (verticalBar) {
        // Edges are inclusive, hence the ones: with an inner right of 115 and the target ending at
        // 101, the bar runs from 102 to 115, its full 14 pixels.
        verticalBar->MoveTo(right + 1, inner.top);
        verticalBar->ResizeTo(inner.right - right - 1, bottom - inner.top);
    }
    if (horizontalBar) {
        horizontalBar->MoveTo(inner.left, bottom + 1);
        horizontalBar->ResizeTo(right - inner.left, inner.bottom - bottom - 1);
    }
}

void BScrollView::Draw(BRect updateRect)
{
    BRect bounds = Bounds();
    if (border != B_NO_BORDER) {
        SetHighColor(highlighted ? ControlLook::ACCENT : ControlLook::BORDER);
        StrokeRect(bounds);
        if (border == B_FANCY_BORDER) {
            // Unless highlighted, the inner line takes the target's background colour and blends
            // into it.
            SetHighColor(highlighted ? ControlLook::ACCENT : target ? target->ViewColor() : ViewColor());
            StrokeRect(bounds.InsetByCopy(1, 1));
        }
    }
    if (verticalBar && horizontalBar) {
        // The corner where the two bars meet.
        float size = BorderSize(border);
        SetHighColor(ControlLook::SCROLL_TRACK);
        FillRect(
            BRect(verticalBar->Frame().left, horizontalBar->Frame().top, bounds.right - size, bounds.bottom - size));
    }
}

BScrollBar* BScrollView::ScrollBar(orientation direction) const
{
    return direction == B_HORIZONTAL ? horizontalBar : verticalBar;
}

void BScrollView::SetBorder(border_style style)
{
    if (style == border)
        return;
    // The frame stays; the target gives or takes the border's difference.
    border = style;
    // Both steps are needed: the children move to the new inset, and the border itself is drawn
    // again.
    Arrange();
    Invalidate();
}

void BScrollView::SetBorderHighlighted(bool state)
{
    if (state == highlighted)
        return;
    highlighted = state;
    Invalidate();
}
