/*
 * Draws a framed, centred label and, at each mouse press, counts up, sets a green background and
 * invalidates the view to show both.
 */
#include "ClickView.h"

#include <string>

ClickView::ClickView(BRect frame)
    : BView(frame, "Click View", B_FOLLOW_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW)
{
    SetViewColor(200, 200, 200);
}

void ClickView::Draw(BRect updateRect)
{
    SetHighColor(0, 0, 0);
    StrokeRect(Bounds());
    SetFont(be_bold_font);
    std::string text = clicks == 0 ? "Click me" : "Clicks: " + std::to_string(clicks);
    float width = StringWidth(text.c_str());
    font_height height;
    GetFontHeight(&height);
    // Text is drawn from its baseline, so half the ascent is added to the middle height.
    DrawString(text.c_str(), BPoint((Bounds().Width() - width) / 2, (Bounds().Height() + height.ascent) / 2));
}

void ClickView::MouseDown(BPoint where)
{
    clicks++;
    SetViewColor(0, 170, 0);
    Invalidate();
}
