/*
 * Maps a scroll position to a thumb on a track and back again. User input ends in SetValue, which
 * rounds, clips and stores the value and then has ValueChanged scroll the target; TargetScrolled
 * goes the other way and copies the target's position into its bars. ThumbFrame turns the value
 * into a place and MouseMoved inverts that sum, so the two must change together. A range with no
 * extent draws no thumb and ignores presses.
 */
#include "platform/interface/controls/ScrollBar.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MIN_THUMB = 18;
// The thumb stands this far inside the track across the bar.
constexpr float THUMB_INSET = 3;
constexpr float WHEEL_STEPS = 3;

} // namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction)
    : BView(frame, name,
        direction == B_VERTICAL ? B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
        B_WILL_DRAW)
    , target(target)
    , direction(direction)
    , minimum(std::min(min, max))
    , maximum(std::max(min, max))
{
    // Stored directly, so that making a bar doesn't scroll its target.
    value = minimum;
    SetViewColor(ControlLook::PANEL);
}

void BScrollBar::SetValue(float newValue)
{
    // Clipping comes after rounding, so a fractional limit can still be reached and not passed:
    // with a maximum of 10.5, 10.6 rounds to 11 and ends at 10.5.
    newValue = std::clamp(std::round(newValue), minimum, maximum);
    if (newValue == value)
        return;
    value = newValue;
    Invalidate();
    ValueChanged(value);
}

void BScrollBar::ValueChanged(float newValue)
{
    if (target == nullptr)
        return;
    BRect bounds = target->Bounds();
    if (direction == B_HORIZONTAL)
        target->ScrollTo(BPoint(newValue, bounds.top));
    else
        target->ScrollTo(BPoint(bounds.left, newValue));
}

void BScrollBar::SetProportion(float newProportion)
{
    proportion = std::clamp(newProportion, 0.0f, 1.0f);
    Invalidate();
}

void BScrollBar::SetRange(float min, float max)
{
    minimum = std::min(min, max);
    maximum = std::max(min, max);
    // The thumb moves with the range even when the value stays, and SetValue would then return
    // without a redraw.
    Invalidate();
    SetValue(value);
}

void BScrollBar::GetRange(float* min, float* max) const
{
    if (min)
        *min = minimum;
    if (max)
        *max = maximum;
}

void BScrollBar::SetSteps(float newSmall, float newLarge)
{
    // Values are rounded to whole numbers, so a step of 0.3 could be rounded away and never move
    // the bar.
    smallStep = std::max(newSmall, 1.0f);
    largeStep = std::max(newLarge, 1.0f);
}

void BScrollBar::GetSteps(float* small, float* large) const
{
    if (small)
        *small = smallStep;
    if (large)
        *large = largeStep;
}

void BScrollBar::TargetScrolled(BView* target)
{
    BView* parent = target ? target->Parent() : nullptr;
    if (parent == nullptr)
        return;
    BRect bounds = target->Bounds();
    for (int32 i = 0; i < parent->CountChildren(); i++) {
        auto* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
        if (bar == nullptr || bar->target != target)
            continue;
        float where = bar->direction == B_HORIZONTAL ? bounds.left : bounds.top;
        // Written past SetValue, which would scroll the target a second time.
        if (where != bar->value) {
            bar->value = where;
            bar->Invalidate();
        }
    }
}

BRect BScrollBar::TrackFrame() const
{
    return Bounds();
}

float BScrollBar::Along(BPoint point) const
{
    return direction == B_HORIZONTAL ? point.x : point.y;
}

float BScrollBar::TrackLength() const
{
    BRect track = TrackFrame();
    return (direction == B_HORIZONTAL ? track.Width() : track.Height()) + 1;
}

float BScrollBar::ThumbLength() const
{
    float length = TrackLength();
    float share = proportion > 0 ? proportion : 0.25f;
    // On a track of 200, a proportion of 0.05 gives 10, raised to 18, and the unset proportion 0
    // gives a quarter, 50. On a track shorter than MIN_THUMB the lower bound shrinks too, since
    // the clamp's bounds must not cross.
    return std::clamp(std::round(length * share), std::min(MIN_THUMB, length), length);
}

BRect BScrollBar::ThumbFrame() const
{
    BRect track = TrackFrame();
    float room = TrackLength() - ThumbLength();
    float share = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0;
    // With a track of 200, a thumb of 50 and a range of 0 to 300, the value 150 puts the thumb at
    // 75, half of the 150 left over.
    float start = std::round(room * share);
    if (direction == B_HORIZONTAL)
        return BRect(track.left + start, track.top + THUMB_INSET, track.left + start + ThumbLength() - 1,
            track.bottom - THUMB_INSET);
    return BRect(
        track.left + THUMB_INSET, track.top + start, track.right - THUMB_INSET, track.top + start + ThumbLength() - 1);
}

void BScrollBar::Draw(BRect updateRect)
{
    BRect track = TrackFrame();
    SetHighColor(ControlLook::SCROLL_TRACK);
    FillRect(track);
    SetHighColor(ControlLook::BOX_LINE);
    if (direction == B_HORIZONTAL)
        StrokeLine(track.LeftTop(), track.RightTop());
    else
        StrokeLine(track.LeftTop(), track.LeftBottom());
    if (maximum <= minimum)
        return;
    BRect thumb = ThumbFrame();
    float radius = std::floor(std::min(thumb.Width(), thumb.Height()) / 2);
    SetHighColor(dragging ? ControlLook::SCROLL_THUMB_PRESSED : ControlLook::SCROLL_THUMB);
    FillRoundRect(thumb, radius, radius);
}

void BScrollBar::MouseDown(BPoint where)
{
    if (maximum <= minimum)
        return;
    BRect thumb = ThumbFrame();
    float at = Along(where);
    float thumbStart = direction == B_HORIZONTAL ? thumb.left : thumb.top;
    // The second test takes in the strips beside the thumb, which is inset across the bar; a press
    // there grabs it too.
    if (thumb.Contains(where) || (at >= thumbStart && at < thumbStart + ThumbLength())) {
        dragging = true;
        grabOffset = at - thumbStart;
        SetMouseEventMask(B_POINTER_EVENTS);
        Invalidate();
        return;
    }
    SetValue(value + (at < thumbStart ? -largeStep : largeStep));
}

void BScrollBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (!dragging)
        return;
    float room = TrackLength() - ThumbLength();
    if (room <= 0)
        return;
    // Taking off the grab offset keeps the grabbed spot under the pointer, so the thumb doesn't
    // jump when a drag begins.
    float start = Along(where) - grabOffset - (direction == B_HORIZONTAL ? TrackFrame().left : TrackFrame().top);
    SetValue(minimum + std::clamp(start / room, 0.0f, 1.0f) * (maximum - minimum));
}

void BScrollBar::MouseUp(BPoint where)
{
    if (!dragging)
        return;
    // The last position is taken while dragging is still set, as MouseMoved does nothing without
    // it.
    MouseMoved(where, B_INSIDE_VIEW, nullptr);
    dragging = false;
    Invalidate();
}

void BScrollBar::MessageReceived(BMessage* message)
{
    if (message->what != B_MOUSE_WHEEL_CHANGED) {
        BView::MessageReceived(message);
        return;
    }
    float dx = 0, dy = 0;
    message->FindFloat("be:wheel_delta_x", &dx);
    message->FindFloat("be:wheel_delta_y", &dy);
    // A horizontal bar falls back to the vertical delta, so a wheel that turns one way only moves
    // it too.
    float delta = direction == B_HORIZONTAL && dx != 0 ? dx : dy;
    SetValue(value + delta * WHEEL_STEPS * smallStep);
}
