/*
 * Draws a text at each end of a slider's label line and its own hash marks. GetPreferredSize
 * measures the font and places both texts, so it has to run before they are drawn; FrameResized
 * later moves just the right one.
 */
#include "Interface Widgets/LabeledSlider.h"

#include "app/AppConstants.h"
#include "app/SimApp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TEXT_INSET = 2;
constexpr rgb_color GREY { 148, 148, 148, 255 };
constexpr rgb_color WHITE { 255, 255, 255, 255 };
// The gap kept between the two end texts.
constexpr long TEXT_GAP_LABEL = 2313;

} // namespace

LabeledSlider::LabeledSlider(const char* name, const char* label, const char* minLimitLabel, const char* maxLimitLabel,
    const char* leftText, const char* rightText, BMessage* message, int32 minValue, int32 maxValue,
    thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BSlider(BRect(0, 0, 10, 10), name, label, message, minValue, maxValue, thumbType, resizingMode, flags)
    , maxValue(maxValue)
    , leftText(leftText ? leftText : "")
    , rightText(rightText ? rightText : "")
{
    SetLimitLabels(minLimitLabel, maxLimitLabel);
}

void LabeledSlider::SetNumSteps(long steps)
{
    if (steps <= 0)
        return;
    // Integer division: a maximum of 100 in 8 steps gives a key step of 12. There are 9 marks,
    // since both ends get one.
    SetKeyIncrementValue((int32)(maxValue / steps));
    SetHashMarkCount((int32)steps + 1);
    Invalidate();
}

void LabeledSlider::GetPreferredSize(float* width, float* height)
{
    // A local, because the caller's width may be null while the kit's width is still needed for
    // the comparison below.
    float kitWidth;
    BSlider::GetPreferredSize(&kitWidth, height);
    const char* gap = interface_label(TEXT_GAP_LABEL);
    // The 4 is TEXT_INSET at both ends.
    float texts = 4 + StringWidth(leftText.String()) + StringWidth(rightText.String()) + StringWidth(gap ? gap : "");
    float wanted = std::max(kitWidth, texts);
    font_height metrics;
    GetFontHeight(&metrics);
    leftPoint = BPoint(TEXT_INSET, VERT_SPACE + metrics.ascent);
    rightPoint.y = leftPoint.y;
    PlaceRightText(wanted);
    if (width)
        *width = wanted;
}

void LabeledSlider::FrameResized(float newWidth, float newHeight)
{
    BSlider::FrameResized(newWidth, newHeight);
    PlaceRightText(newWidth);
}

void LabeledSlider::PlaceRightText(float width)
{
    // The point is the text's left edge: in a width of 200, a text 50 wide starts at 148 and ends
    // 2 short of the edge.
    rightPoint.x = width - TEXT_INSET - StringWidth(rightText.String());
}

void LabeledSlider::DrawText()
{
    BSlider::DrawText();
    DrawString(leftText.String(), leftPoint);
    DrawString(rightText.String(), rightPoint);
}

void LabeledSlider::DrawHashMarks()
{
    int32 count = HashMarkCount();
    // With fewer than two marks the division by count - 1 below would fail.
    if (count < 2)
        return;
    BRect area = HashMarksFrame();
    float thumb = ThumbFrame().Width() + 1;
    // Marks span the travel of the thumb's centre, not the whole area. For an area from 0 to 200
    // and a thumb of 11, first is 5.5 and last 193.5; five marks are then 47 apart, the first
    // drawn at 6. The extra 1 taken from last leaves room for the white line beside the grey one.
    float first = area.left + thumb / 2;
    float last = area.right - thumb / 2 - 1;
    float step = (last - first) / (float)(count - 1);
    for (int32 i = 0; i < count; i++) {
        float x = std::round(first + step * (float)i);
        SetHighColor(GREY);
        StrokeLine(BPoint(x, area.top), BPoint(x, area.bottom));
        SetHighColor(WHITE);
        StrokeLine(BPoint(x + 1, area.top), BPoint(x + 1, area.bottom));
    }
}
