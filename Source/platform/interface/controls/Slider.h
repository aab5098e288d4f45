#pragma once

// A horizontal slider: a bar with a thumb that runs between a minimum and a maximum value,
// a label (and a text from UpdateText) on the line above it, hash marks above or below it
// and the two limit labels under it.
//
// Dragging the thumb (or pressing on the bar, which brings the thumb there first) calls
// the virtual SetValue for every move that changes the value, sends the modification
// message when there is one, and invokes once when the mouse is released. Each arrow key
// moves the value by the key increment (Home and End to the limits): a SetValue and an
// Invoke. Drawing is split into hooks that a derived slider can replace: DrawSlider calls
// DrawBar, DrawHashMarks, DrawThumb, DrawFocusMark and DrawText in that order.
//
// The thumb's centre runs from the bar's left edge + half the thumb's width to its right
// edge - half the thumb's width - 1, so the first and last of evenly spaced hash marks
// stand under the thumb at the two ends.

#include "platform/interface/controls/Control.h"

#include <memory>
#include <optional>
#include <string>

enum hash_mark_location : uint32 {
    B_HASH_MARKS_NONE = 0,
    B_HASH_MARKS_TOP = 1,
    B_HASH_MARKS_LEFT = 1,
    B_HASH_MARKS_BOTTOM = 2,
    B_HASH_MARKS_RIGHT = 2,
    B_HASH_MARKS_BOTH = 3,
};

enum thumb_style : uint32 {
    B_BLOCK_THUMB,
    B_TRIANGLE_THUMB,
};

class BSlider : public BControl {
public:
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
        thumb_style thumbType = B_BLOCK_THUMB, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    ~BSlider() override;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // Room for the texts, a usable bar, and the rows the slider shows.
    void GetPreferredSize(float* width, float* height) override;

    // Keeps the value within the limits.
    void SetValue(int32 value) override;
    // The value the thumb would have with its centre at the point's x.
    int32 ValueForPoint(BPoint point) const;
    // The value as a share of the range, from 0 to 1.
    void SetPosition(float position);
    float Position() const;
    void SetLimits(int32 minimum, int32 maximum);
    void GetLimits(int32* minimum, int32* maximum) const;

    void SetLimitLabels(const char* minLabel, const char* maxLabel);
    const char* MinLimitLabel() const { return minLabel ? minLabel->c_str() : nullptr; }
    const char* MaxLimitLabel() const { return maxLabel ? maxLabel->c_str() : nullptr; }
    // Sent (with the fields Invoke adds) for every change while the thumb is dragged.
    void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const { return modificationMessage.get(); }
    void SetKeyIncrementValue(int32 increment);
    int32 KeyIncrementValue() const { return keyIncrement; }
    void SetHashMarkCount(int32 count);
    int32 HashMarkCount() const { return hashMarkCount; }
    void SetHashMarks(hash_mark_location where);
    hash_mark_location HashMarks() const { return hashMarks; }
    void SetStyle(thumb_style style);
    thumb_style Style() const { return style; }
    void SetBarColor(rgb_color color);
    rgb_color BarColor() const { return barColor; }
    // The part of the bar left of the thumb is filled in this colour (the accent colour
    // unless given); false leaves the bar plain.
    void UseFillColor(bool useFill, const rgb_color* color = nullptr);
    bool FillColor(rgb_color* color) const;
    void SetBarThickness(float thickness);
    float BarThickness() const { return barThickness; }

    virtual void DrawSlider();
    virtual void DrawBar();
    virtual void DrawHashMarks();
    virtual void DrawThumb();
    virtual void DrawFocusMark();
    virtual void DrawText();
    // A text shown at the right end of the label's line; none by default.
    virtual const char* UpdateText() const { return nullptr; }
    virtual BRect BarFrame() const;
    // The strips the hash marks are drawn in, as wide as the bar.
    virtual BRect HashMarksFrame() const;
    virtual BRect ThumbFrame() const;

private:
    // The rows from the top: the label line, the top marks, the thumb's row, the bottom
    // marks and the limit labels' line.
    struct Rows {
        float labelBaseline;
        BRect topMarks;
        BRect thumbRow;
        BRect bottomMarks;
        float limitBaseline;
        float height;
    };
    Rows Layout() const;
    float ThumbWidth() const;
    float ThumbHeight() const;
    // The thumb's centre for a value.
    float CenterFor(int32 value) const;
    // A change made by the user: SetValue, and the modification message while dragging.
    void ChangeByUser(int32 value, bool dragging);

    int32 minValue;
    int32 maxValue;
    std::optional<std::string> minLabel;
    std::optional<std::string> maxLabel;
    std::unique_ptr<BMessage> modificationMessage;
    int32 keyIncrement = 1;
    int32 hashMarkCount = 0;
    hash_mark_location hashMarks = B_HASH_MARKS_NONE;
    thumb_style style;
    rgb_color barColor;
    bool useFill = true;
    rgb_color fillColor;
    float barThickness = 6;
    // Where in the thumb the mouse took hold of it.
    float grabOffset = 0;
};
