/*
 * Draws a line around a group of views with a label set into its top edge. The setters store the
 * new state and invalidate the view; Draw then takes the line's rectangle from BorderFrame,
 * strokes it and paints the label on top.
 */
#include "platform/interface/controls/Box.h"

#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

// The label starts this far from the box's left edge and keeps a gap in the line on
// either side of it.
constexpr float LABEL_LEFT = 8;
constexpr float LABEL_GAP = 2;
constexpr float FANCY_RADIUS = 4;

} // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags)
    , border(border)
{
    SetFont(be_bold_font);
    SetViewColor(ControlLook::PANEL);
    SetLowColor(ControlLook::PANEL);
    SetHighColor(ControlLook::TEXT);
}

BRect BBox::BorderFrame() const
{
    BRect frame = Bounds();
    if (label) {
        font_height height;
        GetFontHeight(&height);
        // An ascent of 10 and a descent of 3 give 6.5, floored to 6 so that the line falls on a
        // whole coordinate.
        frame.top = std::floor((height.ascent + height.descent) / 2);
    }
    return frame;
}

void BBox::Draw(BRect updateRect)
{
    BRect frame = BorderFrame();
    PushState();
    SetHighColor(ControlLook::BOX_LINE);
    if (border == B_FANCY_BORDER)
        StrokeRoundRect(frame, FANCY_RADIUS, FANCY_RADIUS);
    else if (border == B_PLAIN_BORDER)
        StrokeRect(frame);
    PopState();
    if (!label)
        return;
    font_height height;
    GetFontHeight(&height);
    float width = StringWidth(label->c_str());
    // The gap is made by painting over the finished line, so this fill must come after the border
    // and before the text.
    SetHighColor(ViewColor());
    FillRect(BRect(LABEL_LEFT - LABEL_GAP, 0, LABEL_LEFT + std::ceil(width) + LABEL_GAP - 1,
        std::ceil(height.ascent + height.descent)));
    SetHighColor(ControlLook::TEXT);
    DrawString(label->c_str(), BPoint(LABEL_LEFT, std::round(height.ascent)));
}

void BBox::GetPreferredSize(float* width, float* height)
{
    float labelWidth = label ? std::ceil(StringWidth(label->c_str())) + 2 * LABEL_LEFT : 0;
    float top = label ? ControlLook::LineHeight(this) : 0;
    if (width)
        *width = std::max(labelWidth, 8.0f);
    if (height)
        *height = top + 8;
}

void BBox::SetBorder(border_style style)
{
    border = style;
    Invalidate();
}

void BBox::SetLabel(const char* newLabel)
{
    // An empty string is still a label and lowers the top line; only null removes it.
    if (newLabel)
        label = newLabel;
    else
        label.reset();
    Invalidate();
}
