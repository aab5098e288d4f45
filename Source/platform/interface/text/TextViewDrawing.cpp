#include "platform/interface/text/TextView.h"

#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"

#include <algorithm>

// The selection shows while the view has the focus: in the accent colour, with its text
// drawn over it in the colour that goes on the accent, or in a paler colour while the
// window is inactive.
void BTextView::Draw(BRect updateRect)
{
    float spacing = LineSpacing();
    font_height height;
    GetFontHeight(&height);
    bool showSelection = IsFocus() && selStart != selEnd;
    bool active = Window() && Window()->IsActive();
    for (int32 i = 0; i < CountLines(); i++) {
        float top = lines[(size_t)i].top;
        if (top > updateRect.bottom)
            break;
        if (top + spacing < updateRect.top)
            continue;
        BRect selected = showSelection ? SelectionRect(i, top, spacing) : BRect();
        if (selected.IsValid()) {
            SetHighColor(active ? ControlLook::ACCENT : ControlLook::SELECTION_INACTIVE);
            FillRect(selected);
        }
        int32 start = lines[(size_t)i].start;
        int32 end = VisibleLineEnd(i);
        if (end <= start)
            continue;
        BPoint baseline(LineLeft(i), top + height.ascent);
        SetHighColor(textColor);
        DrawString(text.c_str() + start, end - start, baseline);
        if (selected.IsValid() && active) {
            BRegion clip(selected);
            ConstrainClippingRegion(&clip);
            SetHighColor(ControlLook::ON_ACCENT);
            DrawString(text.c_str() + start, end - start, baseline);
            ConstrainClippingRegion(nullptr);
        }
    }
    if (ShowsCaret()) {
        BPoint at = PointAt(caret);
        SetHighColor(textColor);
        StrokeLine(at, BPoint(at.x, at.y + spacing - 1));
    }
}

// The part of the selection on one line; a selection that goes on past the line's end
// covers the rest of the text rectangle too, so that a selected line feed shows.
BRect BTextView::SelectionRect(int32 line, float top, float height) const
{
    int32 start = lines[(size_t)line].start;
    if (selEnd <= start || selStart > LineEnd(line))
        return BRect();
    float left = LineLeft(line);
    float x1 = left + LineOffsetOf(line, std::max(selStart, start));
    float x2 = left + LineOffsetOf(line, selEnd);
    if (selEnd > VisibleLineEnd(line) && line + 1 < CountLines())
        x2 = std::max(x2, textRect.right);
    if (x2 <= x1)
        return BRect();
    return BRect(x1, top, x2 - 1, top + height - 1);
}

bool BTextView::ShowsCaret() const
{
    return editable && caretOn && selStart == selEnd && ControlLook::ShowsFocus(this);
}

void BTextView::InvalidateCaret()
{
    // Only a focused view shows its caret, and gaining or losing the focus redraws the whole
    // view: finding the caret's place means measuring the text, which a program that sets
    // the text of many fields on every repaint should not pay for.
    if (!IsFocus())
        return;
    float height = 0;
    BPoint at = PointAt(caret, &height);
    Invalidate(BRect(at.x - 1, at.y, at.x + 1, at.y + height));
}

void BTextView::Pulse()
{
    if (!IsFocus() || !editable || selStart != selEnd)
        return;
    caretOn = !caretOn;
    InvalidateCaret();
}

void BTextView::MakeFocus(bool focus)
{
    BView::MakeFocus(focus);
    if (!focus)
        tracking = Tracking::NONE;
    caretOn = true;
    Invalidate();
}

void BTextView::WindowActivated(bool active)
{
    caretOn = true;
    Invalidate();
}
