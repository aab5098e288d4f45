#pragma once

// A whole-number setting that spans orders of magnitude: a slider whose positions the
// given functions map onto the value, and the exact number in a text field under it.

#include "Interface Widgets/MySlider.h"
#include "Interface Widgets/SliderRowsBox.h"

#include <memory>

class IntSliderTextControl;
class MyLabelView;

class LogIntBox : public SliderRowsBox {
public:
    static constexpr int32 MAX_POSITION = 10000000;

    // The box is named label + " Box", its slider label + " Slider" and its field
    // label + " TextControl".
    LogIntBox(const char* label, const char* minLimitLabel, const char* maxLimitLabel, const char* leftText,
        const char* rightText, const char* textLabel, const char* endText,
        std::unique_ptr<CommandFactory<long>> factory, MySlider<long>::ToPosition toPosition,
        MySlider<long>::ToValue toValue);

    bool CommitChanges();
    void Redisplay();
    void SetEnabled(bool enabled);
    void SetNumSteps(long steps);
    MySlider<long>* Slider() const { return slider; }
    IntSliderTextControl* TextControl() const { return textControl; }

private:
    MySlider<long>* slider;
    IntSliderTextControl* textControl;
    MyLabelView* endLabel;
};
