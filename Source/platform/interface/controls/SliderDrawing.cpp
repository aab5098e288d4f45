/*
 * Works out where the parts of a slider go and draws them. Layout stacks the rows from the top,
 * and the frames, marks and texts take their vertical places from it. CenterFor turns a value into
 * an x on the bar; the thumb and the filled part both use it, so they meet at the same spot. No
 * geometry is stored: it is measured again from the font, the bounds and the value at each call,
 * so a subclass that replaces a frame method moves what is drawn from it.
 */
#include "platform/interface/controls/Slider.h"

#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float HASH_LENGTH = 5;
constexpr float ROW_GAP = 2;
// The bar leaves this much room at both ends, for the thumb's focus border.
constexpr float BAR_INSET = 1;
constexpr float MIN_BAR_THUMBS = 6;

} // namespace

float BSlider::ThumbWidth() const
{
    return ControlLook::LineHeight(this) + 2;
}

float BSlider::ThumbHeight() const
{
    float width = ThumbWidth();
    // A triangle is flatter than a block: 17 wide gives 12.75, rounded to 13 high.
    return style == B_TRIANGLE_THUMB ? std::round(width * 0.75f) : width;
}

// Here y is the next free pixel row, and rectangles include their bottom row, hence the - 1. With
// no texts, marks on both sides and a block thumb of 17, the top marks take 0 to 4, the thumb 6 to
// 22 and the bottom marks 24 to 28, which makes the height 30. A part that is not shown takes no
// room.
BSlider::Rows BSlider::Layout() const
{
    font_height font;
    GetFontHeight(&font);
    float line = ControlLook::LineHeight(this);
    Rows rows {};
    float y = 0;
    if (Label() || UpdateText()) {
        rows.labelBaseline = std::round(3 + font.ascent);
        y = rows.labelBaseline + std::ceil(font.descent) + ROW_GAP;
    }
    float right = Bounds().right - BAR_INSET;
    if (hashMarks & B_HASH_MARKS_TOP) {
        rows.topMarks = BRect(BAR_INSET, y, right, y + HASH_LENGTH - 1);
        y += HASH_LENGTH + 1;
    }
    // A triangle hangs from the middle of the bar; a block is centred on it.
    float rowHeight = style == B_TRIANGLE_THUMB ? std::ceil(barThickness / 2) + ThumbHeight()
                                                : std::max(ThumbHeight(), barThickness);
    rows.thumbRow = BRect(BAR_INSET, y, right, y + rowHeight - 1);
    y = rows.thumbRow.bottom + 2;
    if (hashMarks & B_HASH_MARKS_BOTTOM) {
        rows.bottomMarks = BRect(BAR_INSET, y, right, y + HASH_LENGTH - 1);
        y += HASH_LENGTH + 1;
    }
    if (minLabel || maxLabel) {
        rows.limitBaseline = std::round(y + font.ascent);
        y += line + ROW_GAP;
    }
    rows.height = y;
    return rows;
}

BRect BSlider::BarFrame() const
{
    BRect row = Layout().thumbRow;
    // The + 1 counts the bottom row in. For a row from 6 to 22 the middle is 14.5, so a bar 6
    // thick covers 11 to 16.
    float middle = (row.top + row.bottom + 1) / 2;
    if (style == B_TRIANGLE_THUMB)
        middle = row.top + barThickness / 2;
    float top = std::floor(middle - barThickness / 2);
    return BRect(row.left, top, row.right, top + barThickness - 1);
}

BRect BSlider::HashMarksFrame() const
{
    Rows rows = Layout();
    if (hashMarks == B_HASH_MARKS_BOTH)
        return BRect(rows.topMarks.left, rows.topMarks.top, rows.bottomMarks.right, rows.bottomMarks.bottom);
    if (hashMarks == B_HASH_MARKS_TOP)
        return rows.topMarks;
    if (hashMarks == B_HASH_MARKS_BOTTOM)
        return rows.bottomMarks;
    return BRect();
}

float BSlider::CenterFor(int32 value) const
{
    BRect bar = BarFrame();
    // For a bar from 1 to 101 and a thumb of 17 the span is 100 - 17 - 1 = 82, so the centre runs
    // from 9.5 to 91.5.
    float span = bar.Width() - ThumbWidth() - 1;
    // Equal limits would divide by zero, so they put the thumb at the left end. The subtraction is
    // done in double because the distance between two int32 limits can overflow an int32.
    float share = maxValue == minValue ? 0 : (float)(((double)value - minValue) / ((double)maxValue - minValue));
    // On a bar narrower than the thumb the span is negative; holding it at 0 keeps the thumb from
    // moving backwards as the value grows.
    return bar.left + ThumbWidth() / 2 + std::max(span, 0.0f) * share;
}

BRect BSlider::ThumbFrame() const
{
    BRect row = Layout().thumbRow;
    float left = std::round(CenterFor(Value()) - ThumbWidth() / 2);
    // The triangle's tip overlaps the bar: with a thickness of 6 it starts 2 rows below the bar's
    // top.
    float top = style == B_TRIANGLE_THUMB ? row.top + std::ceil(barThickness / 2) - 1 : row.top;
    return BRect(left, top, left + ThumbWidth() - 1, top + ThumbHeight() - 1);
}

void BSlider::Draw(BRect updateRect)
{
    DrawSlider();
}

void BSlider::DrawSlider()
{
    // The saved state keeps the colours and pen size set by the hooks, replaced ones included,
    // from staying on the view.
    PushState();
    DrawBar();
    DrawHashMarks();
    DrawThumb();
    DrawFocusMark();
    DrawText();
    PopState();
}

void BSlider::DrawBar()
{
    BRect bar = BarFrame();
    float radius = barThickness / 2;
    SetHighColor(IsEnabled() ? barColor : tint_color(barColor, B_LIGHTEN_1_TINT));
    FillRoundRect(bar, radius, radius);
    if (!useFill)
        return;
    BRect filled = bar;
    // The fill ends at the thumb's centre, so a block thumb, drawn later, covers its rounded end.
    filled.right = std::round(CenterFor(Value()));
    SetHighColor(IsEnabled() ? fillColor : ControlLook::ACCENT_DISABLED);
    if (filled.IsValid())
        FillRoundRect(filled, radius, radius);
}

void BSlider::DrawHashMarks()
{
    // A single mark would make the step below divide by zero.
    if (hashMarkCount < 2 || hashMarks == B_HASH_MARKS_NONE)
        return;
    Rows rows = Layout();
    BRect bar = BarFrame();
    float first = bar.left + ThumbWidth() / 2;
    // The marks use the same start and span as CenterFor. With a span of 82 and 5 marks the step
    // is 20.5, and from 9.5 they land on 10, 30, 51, 71 and 92 after rounding.
    float step = (bar.Width() - ThumbWidth() - 1) / (float)(hashMarkCount - 1);
    SetHighColor(IsEnabled() ? ControlLook::BORDER : ControlLook::BORDER_DISABLED);
    for (int32 i = 0; i < hashMarkCount; i++) {
        float x = std::round(first + step * (float)i);
        if (hashMarks & B_HASH_MARKS_TOP)
            StrokeLine(BPoint(x, rows.topMarks.top), BPoint(x, rows.topMarks.bottom));
        if (hashMarks & B_HASH_MARKS_BOTTOM)
            StrokeLine(BPoint(x, rows.bottomMarks.top), BPoint(x, rows.bottomMarks.bottom));
    }
}

void BSlider::DrawThumb()
{
    using namespace ControlLook;
    BRect thumb = ThumbFrame();
    uint32 flags = IsEnabled() ? 0u : (uint32)DISABLED;
    if (IsTracking())
        flags |= PRESSED;
    if (style == B_BLOCK_THUMB) {
        DrawFace(this, thumb, thumb.Width() / 2, flags);
        return;
    }
    BPoint corners[] = {
        BPoint((thumb.left + thumb.right) / 2, thumb.top),
        BPoint(thumb.right, thumb.bottom),
        BPoint(thumb.left, thumb.bottom),
    };
    SetHighColor(FaceColor(flags));
    FillPolygon(corners, 3);
    SetHighColor(flags & DISABLED ? BORDER_DISABLED : BORDER);
    StrokePolygon(corners, 3);
}

void BSlider::DrawFocusMark()
{
    if (!ShowsFocus())
        return;
    BRect thumb = ThumbFrame();
    if (style == B_BLOCK_THUMB) {
        // This goes over the border that DrawThumb has just drawn, so the focus mark has to come
        // after the thumb.
        ControlLook::DrawBorder(this, thumb, thumb.Width() / 2, ControlLook::FOCUSED);
        return;
    }
    SetHighColor(ControlLook::ACCENT);
    SetPenSize(2);
    StrokeLine(BPoint(thumb.left + 1, thumb.bottom + 2), BPoint(thumb.right - 1, thumb.bottom + 2));
    SetPenSize(1);
}

void BSlider::DrawText()
{
    Rows rows = Layout();
    BRect bounds = Bounds();
    SetHighColor(ControlLook::TextColor(IsEnabled()));
    if (Label())
        DrawString(Label(), BPoint(BAR_INSET, rows.labelBaseline));
    // Ends the text at the inset: with a right edge of 199 and a width of 40.3, it starts at 158.
    if (const char* text = UpdateText())
        DrawString(text, BPoint(std::floor(bounds.right - BAR_INSET + 1 - StringWidth(text)), rows.labelBaseline));
    if (minLabel)
        DrawString(minLabel->c_str(), BPoint(BAR_INSET, rows.limitBaseline));
    if (maxLabel)
        DrawString(maxLabel->c_str(),
            BPoint(std::floor(bounds.right - BAR_INSET + 1 - StringWidth(maxLabel->c_str())), rows.limitBaseline));
}

// Either pointer may be null. The gap of one thumb keeps the left and right texts of a line apart.
// With a thumb of 17 and short texts the bar decides the width: 6 * 17 + 2 = 104.
void BSlider::GetPreferredSize(float* width, float* height)
{
    float gap = ThumbWidth();
    float texts = 0;
    if (Label() || UpdateText())
        texts = StringWidth(Label() ? Label() : "") + StringWidth(UpdateText() ? UpdateText() : "") + gap;
    float limits = 0;
    if (minLabel || maxLabel)
        limits = StringWidth(minLabel ? minLabel->c_str() : "") + StringWidth(maxLabel ? maxLabel->c_str() : "") + gap;
    if (width)
        *width = std::ceil(std::max({ ThumbWidth() * MIN_BAR_THUMBS, texts, limits })) + 2 * BAR_INSET;
    if (height)
        *height = Layout().height;
}
