/*
 * Paints a fixed sample picture with the view's drawing calls, all at hard-coded coordinates. Draw
 * does the simple shapes itself and hands arcs, trails and text to three helpers. Colour, pen,
 * font, clipping and drawing mode are state of the view that outlasts a call, so the helpers and
 * the code after them set their own colour, and clipping and mode are put back after use.
 */
#include "ShapesView.h"

#include <cmath>

ShapesView::ShapesView(BRect frame)
    : BView(frame, "Shapes", B_FOLLOW_ALL, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
    SetViewColor(255, 255, 255);
}

void ShapesView::Draw(BRect updateRect)
{
    SetHighColor(0, 0, 0);
    StrokeRect(Bounds());
    for (int32 i = 0; i < 6; i++) {
        // Pens run from 1 to 6 wide while the colour goes from (0, 0, 200) to (200, 0, 50).
        SetPenSize(1 + (float)i);
        SetHighColor((uint8)(40 * i), 0, (uint8)(200 - 30 * i));
        StrokeLine(BPoint(12, 14 + 12 * (float)i), BPoint(140, 24 + 12 * (float)i));
    }
    SetPenSize(1);
    SetHighColor(0, 120, 0);
    FillRect(BRect(12, 100, 60, 140));
    StrokeRect(BRect(70, 100, 118, 140));
    FillRoundRect(BRect(128, 100, 176, 140), 8, 8);
    SetHighColor(120, 0, 160);
    FillEllipse(BPoint(36, 175), 24, 16);
    StrokeEllipse(BPoint(94, 175), 24, 24);
    FillTriangle(BPoint(130, 195), BPoint(152, 155), BPoint(174, 195));
    DrawArcs(BPoint(300, 60));
    DrawTrails(BRect(200, 120, 380, 210));
    DrawText(BPoint(12, 230));

    BRegion clip(BRect(230, 225, 380, 280));
    ConstrainClippingRegion(&clip);
    SetHighColor(255, 120, 0);
    FillEllipse(BRect(200, 215, 400, 330));
    // Lifts the clip again; otherwise the next rectangle, which reaches down to 290, would be cut
    // off at the clip's 280.
    ConstrainClippingRegion(nullptr);
    SetDrawingMode(B_OP_ALPHA);
    SetHighColor(0, 0, 255, 96);
    FillRect(BRect(280, 240, 360, 290));
    SetDrawingMode(B_OP_COPY);
}

// Quadrants in four colours: red from three o'clock to twelve, then green, blue, yellow.
void ShapesView::DrawArcs(BPoint center)
{
    const rgb_color colours[] = { { 220, 0, 0, 255 }, { 0, 160, 0, 255 }, { 0, 0, 220, 255 }, { 200, 160, 0, 255 } };
    for (int32 q = 0; q < 4; q++) {
        SetHighColor(colours[q]);
        FillArc(center, 40, 40, 90.0f * (float)q, 90);
    }
    SetHighColor(0, 0, 0);
    // Three quarters of a circle, counterclockwise from three o'clock, so the lower right quarter
    // stays open.
    StrokeArc(center, 48, 48, 0, 270);
}

void ShapesView::DrawTrails(BRect area)
{
    SetHighColor(0, 0, 0);
    FillRect(area);
    PushState();
    // The outer spirals overrun the black area: the last one's radius ends at 8 + 32 + 48 = 88,
    // which times 0.7 is 61.6 vertically, against a half height of 45. PopState takes this clip
    // away again.
    BRegion clip(area);
    ConstrainClippingRegion(&clip);
    BPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const rgb_color colours[] = { { 255, 255, 0, 255 }, { 0, 200, 255, 255 }, { 255, 90, 90, 255 } };
    BeginLineArray(128);
    for (int32 body = 0; body < 3; body++) {
        BPoint last = middle;
        for (int32 k = 1; k <= 120; k++) {
            float angle = (float)k * 0.09f + (float)body * 2.1f;
            float radius = 8 + (float)body * 16 + (float)k * 0.4f;
            BPoint next(middle.x + radius * std::cos(angle), middle.y + radius * 0.7f * std::sin(angle));
            AddLine(last, next, colours[body]);
            last = next;
        }
    }
    EndLineArray();
    PopState();
}

void ShapesView::DrawText(BPoint at)
{
    SetHighColor(0, 0, 0);
    SetFont(be_plain_font);
    DrawString("Plain: DejaVu Sans", at);
    SetFont(be_bold_font);
    DrawString("Bold: DejaVu Sans Bold", BPoint(at.x, at.y + 20));
    SetFont(be_fixed_font);
    DrawString("Fixed: DejaVu Sans Mono", BPoint(at.x, at.y + 40));
    SetFont(be_plain_font);
}
