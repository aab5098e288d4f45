/*
 * Keeps a slider's value within its limits and changes it by mouse and keys. Mouse positions pass
 * through ValueForPoint and keys add to the value; both end in ChangeByUser, which drops changes
 * that change nothing. A drag sends the modification message at each new value and the control's
 * own message on release, while a key press that changes the value sends just the latter.
 */
#include "platform/interface/controls/Slider.h"

#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
    thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
    , minValue(std::min(minValue, maxValue))
    , maxValue(std::max(minValue, maxValue))
    , style(thumbType)
    , barColor(ControlLook::TRACK)
    , fillColor(ControlLook::ACCENT)
{
    // The bare name here is the parameter, which may be the larger one: for limits given as 10 and
    // 0, the member holds 0.
    SetValueNoUpdate(this->minValue);
}

BSlider::~BSlider() = default;

void BSlider::SetValue(int32 value)
{
    BControl::SetValue(std::clamp(value, minValue, maxValue));
}

int32 BSlider::ValueForPoint(BPoint point) const
{
    BRect bar = BarFrame();
    float span = bar.Width() - ThumbWidth() - 1;
    if (span <= 0 || maxValue == minValue)
        return minValue;
    // The thumb's centre travels from half a thumb inside one end to the same at the other. With a
    // bar from 0 to 110 and a thumb of 9 the span is 100, so x = 54.5 is a share of 0.5, or 5
    // within 0 to 10.
    double share = std::clamp((point.x - (bar.left + ThumbWidth() / 2)) / span, 0.0f, 1.0f);
    return (int32)std::lround(minValue + share * ((double)maxValue - minValue));
}

void BSlider::SetPosition(float position)
{
    double share = std::clamp(position, 0.0f, 1.0f);
    // The difference is taken in double, as limits far apart would overflow an int32.
    SetValue((int32)std::lround(minValue + share * ((double)maxValue - minValue)));
}

float BSlider::Position() const
{
    if (maxValue == minValue)
        return 0;
    return (float)(((double)Value() - minValue) / ((double)maxValue - minValue));
}

void BSlider::SetLimits(int32 minimum, int32 maximum)
{
    minValue = std::min(minimum, maximum);
    maxValue = std::max(minimum, maximum);
    // Clips the current value to the new limits, so they have to be stored first.
    SetValue(Value());
    Invalidate();
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const
{
    if (minimum)
        *minimum = minValue;
    if (maximum)
        *maximum = maxValue;
}

void BSlider::SetLimitLabels(const char* newMin, const char* newMax)
{
    minLabel.reset();
    maxLabel.reset();
    if (newMin)
        minLabel = newMin;
    if (newMax)
        maxLabel = newMax;
    Invalidate();
}

void BSlider::SetModificationMessage(BMessage* message)
{
    if (message != modificationMessage.get())
        modificationMessage.reset(message);
}

void BSlider::SetKeyIncrementValue(int32 increment)
{
    keyIncrement = std::max(increment, 1);
}

void BSlider::SetHashMarkCount(int32 count)
{
    hashMarkCount = std::max(count, 0);
    Invalidate();
}

void BSlider::SetHashMarks(hash_mark_location where)
{
    hashMarks = where;
    Invalidate();
}

void BSlider::SetStyle(thumb_style newStyle)
{
    style = newStyle;
    Invalidate();
}

void BSlider::SetBarColor(rgb_color color)
{
    barColor = color;
    Invalidate();
}

void BSlider::UseFillColor(bool on, const rgb_color* color)
{
    useFill = on;
    if (color)
        fillColor = *color;
    Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const
{
    // The caller's colour is left untouched when the fill is off.
    if (color && useFill)
        *color = fillColor;
    return useFill;
}

void BSlider::SetBarThickness(float thickness)
{
    barThickness = std::max(thickness, 1.0f);
    Invalidate();
}

void BSlider::MouseDown(BPoint where)
{
    if (!IsEnabled())
        return;
    MakeFocus(true);
    BRect thumb = ThumbFrame();
    if (thumb.Contains(where)) {
        // Grabbing the thumb off centre must not move the value: with its centre at 40, a press at
        // 43 keeps 3, which later moves subtract. A press elsewhere jumps there at once.
        grabOffset = where.x - (thumb.left + ThumbWidth() / 2);
    } else {
        grabOffset = 0;
        ChangeByUser(ValueForPoint(where), true);
    }
    SetTracking(true);
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BSlider::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (IsTracking())
        ChangeByUser(ValueForPoint(BPoint(where.x - grabOffset, where.y)), true);
}

void BSlider::MouseUp(BPoint where)
{
    if (!IsTracking())
        return;
    ChangeByUser(ValueForPoint(BPoint(where.x - grabOffset, where.y)), true);
    SetTracking(false);
    // Sent even when the press left the value as it was.
    Invoke();
}

void BSlider::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || !IsEnabled()) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    // Wider than the value, so a step near the int32 limits can't overflow before it is clipped.
    int64 target;
    switch (bytes[0]) {
    case B_LEFT_ARROW:
    case B_DOWN_ARROW:
        target = (int64)Value() - keyIncrement;
        break;
    case B_RIGHT_ARROW:
    case B_UP_ARROW:
        target = (int64)Value() + keyIncrement;
        break;
    case B_HOME:
        target = minValue;
        break;
    case B_END:
        target = maxValue;
        break;
    default:
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 value = (int32)std::clamp<int64>(target, minValue, maxValue);
    // A key that can't move the value further, such as End at the maximum, sends nothing.
    if (value == Value())
        return;
    ChangeByUser(value, false);
    Invoke();
}

void BSlider::ChangeByUser(int32 value, bool dragging)
{
    if (value == Value())
        return;
    SetValue(value);
    // Comes after SetValue, so the receiver finds the new value in place.
    if (dragging && modificationMessage)
        BControl::Invoke(modificationMessage.get());
}
