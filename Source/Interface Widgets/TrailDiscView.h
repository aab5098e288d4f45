#pragma once

// The picture inside the trail and disc button: how the focus system looks in a display, a
// trail of two arcs rising from the bottom left to a top in the middle and falling to a
// disc on the right half, on black. The disc grows with the system's radius as the
// displays draw small bodies, and never reaches past the picture's edge.

#include "platform/interface/View.h"

class TrailDiscView : public BView {
public:
    TrailDiscView();

    // Each redraws the picture when the value changed; a colour changed only in alpha is
    // no change.
    void SetRadius(double metres);
    void SetTrailColor(rgb_color color);
    void SetDiscColor(rgb_color color);

    void FrameResized(float width, float height) override;
    void Draw(BRect updateRect) override;
    // A click on the picture is a click on the button.
    void MouseDown(BPoint where) override;

    // The picture for a view of that size; nothing below 4 pixels either way.
    void ComputeCurves(float width, float height);

    struct Arc {
        BPoint center;
        float xRadius = 0;
        float yRadius = 0;
        float start = 0;
        float span = 0;
    };
    const Arc& FirstArc() const { return arc1; }
    const Arc& SecondArc() const { return arc2; }
    BPoint DiscCenter() const { return discCenter; }
    float DiscRadius() const { return discRadius; }

private:
    void DrawTrail();
    void DrawDisc(rgb_color color);

    rgb_color trailColor = { 0, 0, 0, 255 };
    rgb_color discColor = { 0, 0, 0, 255 };
    float discRadius = 0;
    // Where diameter_log gives 0.
    double radius = 1423155.0;
    Arc arc1;
    Arc arc2;
    BPoint discCenter;
};
