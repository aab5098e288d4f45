#pragma once

// A slider with a text at each end of its label line (what the left and right ends mean,
// such as "Small Errors" and "Large Errors"), a number of steps that sets both the
// keyboard step and the hash marks, and hash marks drawn as grooves.

#include "platform/interface/controls/Slider.h"
#include "platform/support/String.h"

class LabeledSlider : public BSlider {
public:
    LabeledSlider(const char* name, const char* label, const char* minLimitLabel, const char* maxLimitLabel,
        const char* leftText, const char* rightText, BMessage* message, int32 minValue, int32 maxValue,
        thumb_style thumbType = B_BLOCK_THUMB, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);

    // The keyboard step becomes maximum / steps and the hash marks steps + 1.
    void SetNumSteps(long steps);
    // Wide enough for both end texts; places them.
    void GetPreferredSize(float* width, float* height) override;
    void FrameResized(float newWidth, float newHeight) override;
    void DrawText() override;
    void DrawHashMarks() override;

    BPoint LeftTextPoint() const { return leftPoint; }
    BPoint RightTextPoint() const { return rightPoint; }

private:
    void PlaceRightText(float width);

    long maxValue;
    BString leftText;
    BString rightText;
    BPoint leftPoint;
    BPoint rightPoint;
};
