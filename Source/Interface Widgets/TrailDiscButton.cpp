/*
 * Draws a bevelled button face by hand and hosts the picture as a child view, to which the radius
 * and colours are passed on unchanged. Draw picks six colours by the button's state and DrawBorder
 * strokes them as nested rings; DrawFocusFrame strokes one of these rings and is also used alone
 * when the window's activation changes.
 */
#include "Interface Widgets/TrailDiscButton.h"

#include "Interface Widgets/TrailDiscView.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"

namespace {

constexpr rgb_color GREY1 = { 90, 90, 90, 255 };
constexpr rgb_color GREY2 = { 148, 148, 148, 255 };
constexpr rgb_color GREY3 = { 188, 188, 188, 255 };
constexpr rgb_color GREY4 = { 232, 232, 232, 255 };
constexpr rgb_color WHITE = { 255, 255, 255, 255 };
constexpr rgb_color BLUE = { 0, 0, 255, 255 };
// The picture starts this far inside the face.
constexpr float FACE_INSET = 4;

} // namespace

TrailDiscButton::TrailDiscButton(uint32 what)
    : BButton(BRect(16000, 16000, 16100, 16100), "Trail/Disc Button", " ", new BMessage(what),
        B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
    , view(new TrailDiscView())
{
    AddChild(view);
    Arrange();
}

void TrailDiscButton::Arrange()
{
    view->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
    view->MoveTo(FACE_INSET, FACE_INSET);
    // A face 100 wide leaves 92 for the picture, 4 free on either side.
    view->ResizeTo(Bounds().Width() - 2 * FACE_INSET, Bounds().Height() - 2 * FACE_INSET);
    // From here on the picture keeps that margin when the button is resized.
    view->SetResizingMode(B_FOLLOW_ALL);
}

void TrailDiscButton::AllAttached()
{
    BButton::AllAttached();
    SetTarget(Window());
}

void TrailDiscButton::SetRadius(double metres)
{
    view->SetRadius(metres);
}

void TrailDiscButton::SetDiscColor(rgb_color color)
{
    view->SetDiscColor(color);
}

void TrailDiscButton::SetTrailColor(rgb_color color)
{
    view->SetTrailColor(color);
}

void TrailDiscButton::Draw(BRect)
{
    // Pressed, the dark edges move to the top left and the light one to the bottom right, and the
    // focus is not shown.
    if (Value() != 0) {
        DrawBorder(GREY1, GREY2, GREY1, WHITE, GREY1, GREY3);
        return;
    }
    bool focused = IsFocus() && Window() && Window()->IsActive();
    DrawBorder(GREY1, GREY4, WHITE, GREY2, focused ? BLUE : WHITE, focused ? BLUE : GREY2);
}

void TrailDiscButton::WindowActivated(bool active)
{
    if (Value() != 0)
        return;
    if (active && IsFocus())
        DrawFocusFrame(BLUE, BLUE);
    else
        DrawFocusFrame(WHITE, GREY3);
}

void TrailDiscButton::DrawBorder(rgb_color c1, rgb_color c2, rgb_color c3, rgb_color c4, rgb_color c5, rgb_color c6)
{
    float w = Bounds().Width();
    float h = Bounds().Height();
    SetPenSize(1);
    SetHighColor(c1);
    // Each side stops one pixel short of the corners, which rounds the outline.
    StrokeLine(BPoint(w - 1, 0), BPoint(1, 0));
    StrokeLine(BPoint(w, 1), BPoint(w, h - 1));
    StrokeLine(BPoint(w - 1, h), BPoint(1, h));
    StrokeLine(BPoint(0, h - 1), BPoint(0, 1));
    SetHighColor(c2);
    StrokeLine(BPoint(w - 1, 1), BPoint(1, 1));
    // Continues from the end of the last line, here (1, 1), down the left side.
    StrokeLine(BPoint(1, h - 1));
    SetHighColor(c4);
    StrokeLine(BPoint(2, h - 1), BPoint(w - 1, h - 1));
    StrokeLine(BPoint(w - 1, 2));
    SetHighColor(c3);
    StrokeLine(BPoint(w - 3, 3), BPoint(3, 3));
    StrokeLine(BPoint(3, h - 3));
    DrawFocusFrame(c5, c6);
}

void TrailDiscButton::DrawFocusFrame(rgb_color topLeft, rgb_color bottomRight)
{
    BRect ring = Bounds().InsetByCopy(2, 2);
    SetHighColor(bottomRight);
    StrokeLine(ring.RightTop(), ring.RightBottom());
    StrokeLine(ring.LeftBottom());
    // Stroked second, so the two corners both colours share, bottom left and top right, take this
    // one.
    SetHighColor(topLeft);
    StrokeLine(ring.LeftBottom(), ring.LeftTop());
    StrokeLine(ring.RightTop());
}
