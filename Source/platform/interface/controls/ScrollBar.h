#pragma once

// A scroll bar: a track with a thumb whose place shows, and sets, how far its target view
// is scrolled. Its value is the target's left (horizontal) or top (vertical) bounds
// coordinate; the range runs from the smallest to the largest value, and the proportion
// (the visible share of the content, 0 to 1) sets the thumb's length.
//
// Dragging the thumb moves the value with it; pressing on the track moves it by the large
// step towards the press; the mouse wheel moves it by three small steps a notch. Every
// change calls ValueChanged, which scrolls the target. A target that scrolls by itself
// calls TargetScrolled, so that its scroll bars show where it is.

#include "platform/interface/View.h"

inline constexpr float B_V_SCROLL_BAR_WIDTH = 14;
inline constexpr float B_H_SCROLL_BAR_HEIGHT = 14;

class BScrollBar : public BView {
public:
    BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void MessageReceived(BMessage* message) override;

    // Kept within the range; a change calls ValueChanged.
    void SetValue(float value);
    float Value() const { return value; }
    // Scrolls the target to the value.
    virtual void ValueChanged(float newValue);
    void SetProportion(float proportion);
    float Proportion() const { return proportion; }
    void SetRange(float min, float max);
    void GetRange(float* min, float* max) const;
    void SetSteps(float smallStep, float largeStep);
    void GetSteps(float* smallStep, float* largeStep) const;
    void SetTarget(BView* target) { this->target = target; }
    BView* Target() const { return target; }
    orientation Orientation() const { return direction; }

    // Brings the scroll bars beside the target (its siblings aimed at it) to where the
    // target is scrolled now, without scrolling it again.
    static void TargetScrolled(BView* target);

private:
    BRect TrackFrame() const;
    BRect ThumbFrame() const;
    // Along the bar: the coordinate that matters and the track's length.
    float Along(BPoint point) const;
    float TrackLength() const;
    float ThumbLength() const;

    BView* target;
    orientation direction;
    float value = 0;
    float minimum;
    float maximum;
    float proportion = 0;
    float smallStep = 1;
    float largeStep = 10;
    bool dragging = false;
    float grabOffset = 0;
};
