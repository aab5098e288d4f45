#pragma once

// The trail and disc button of the body settings: a bevelled face around a picture of how
// the focus system looks in a display (TrailDiscView). A click, on the face or on the
// picture, sends the button's message; the simulation window passes 's_td', which shows
// the trail and disc window. It gives the button the focus system's colours and radius
// whenever FOCUS_SYSTEM_CHANGED, TRAIL_DISC_CHANGED or RADIUS_CHANGED arrive, and calls
// Arrange after sizing it:
//
//     trailDiscButton = new TrailDiscButton('s_td');

#include "platform/interface/controls/Button.h"

class TrailDiscView;

class TrailDiscButton : public BButton {
public:
    explicit TrailDiscButton(uint32 what);

    // Fits the picture inside the face.
    void Arrange();
    void AllAttached() override;
    void Draw(BRect updateRect) override;
    void WindowActivated(bool active) override;

    void SetRadius(double metres);
    void SetDiscColor(rgb_color color);
    void SetTrailColor(rgb_color color);
    TrailDiscView* View() const { return view; }

private:
    void DrawBorder(rgb_color c1, rgb_color c2, rgb_color c3, rgb_color c4, rgb_color c5, rgb_color c6);
    void DrawFocusFrame(rgb_color topLeft, rgb_color bottomRight);

    TrailDiscView* view;
};
