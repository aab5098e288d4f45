/*
 * Joins a slider and a text field that edit one number, each with its own factory. The box passes
 * nothing between them: Redisplay has both follow the model, and CommitChanges concerns the field
 * alone, where typed text may be waiting.
 */
#include "Interface Widgets/LogIntBox.h"

#include "Interface Widgets/IntSliderTextControl.h"
#include "Interface Widgets/MyLabelView.h"

#include <string>

LogIntBox::LogIntBox(const char* label, const char* minLimitLabel, const char* maxLimitLabel, const char* leftText,
    const char* rightText, const char* textLabel, const char* endText, std::unique_ptr<CommandFactory<long>> factory,
    MySlider<long>::ToPosition toPosition, MySlider<long>::ToValue toValue)
    : SliderRowsBox(dummy_rect, "Log-int box")
{
    // A null label counts as empty, which names the box " Box".
    std::string base = label ? label : "";
    SetName((base + " Box").c_str());
    SetLabel(label);
    // The copy has to be made before the original is moved into the text field below, which leaves
    // factory null.
    std::unique_ptr<CommandFactory<long>> sliderFactory = factory ? factory->Copy() : nullptr;
    slider = new MySlider<long>((base + " Slider").c_str(), "", minLimitLabel, maxLimitLabel, leftText, rightText, 0,
        MAX_POSITION, std::move(sliderFactory), toPosition, toValue);
    textControl = new IntSliderTextControl((base + " TextControl").c_str(), textLabel, std::move(factory));
    endLabel = new MyLabelView("End", endText);
    AddChild(slider);
    AddChild(textControl);
    AddChild(endLabel);
    ArrangeRows(slider, textControl, endLabel, 1);
}

bool LogIntBox::CommitChanges()
{
    return textControl->CommitChanges();
}

void LogIntBox::Redisplay()
{
    slider->Redisplay();
    textControl->Redisplay();
}

void LogIntBox::SetEnabled(bool enabled)
{
    slider->SetEnabled(enabled);
    textControl->SetEnabled(enabled);
}

void LogIntBox::SetNumSteps(long steps)
{
    slider->SetNumSteps(steps);
}
