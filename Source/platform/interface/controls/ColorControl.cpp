/*
 * Edits a colour through a grey ramp and ramps for red, green and blue, with a swatch and numbers
 * beside them. The colour is kept packed in the control's value and unpacked whenever a channel is
 * read or drawn. Mouse and arrow keys both end in ChangeChannel, while the channel field remembers
 * which ramp the keys act on. Drawing and hit testing share the geometry that RampsFrame derives
 * from layout and cellSize.
 */
#include "platform/interface/controls/ColorControl.h"

#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The ramps sit inside a border with a pixel of gap, and the panel beside them.
constexpr float INSET = 2;
constexpr float PANEL_GAP = 6;

// RampsFrame uses the layout's number as its column count and divides by it, so an unknown number
// is replaced before it is stored.
color_control_layout KnownLayout(color_control_layout layout)
{
    switch (layout) {
    case B_CELLS_4x64:
    case B_CELLS_8x32:
    case B_CELLS_16x16:
    case B_CELLS_32x8:
    case B_CELLS_64x4:
        return layout;
    default:
        return B_CELLS_32x8;
    }
}

} // namespace

// Red takes the top byte and alpha the lowest: 255, 128, 0 with alpha 255 packs to 0xFF8000FF, a
// negative int32.
int32 pack_color(rgb_color color)
{
    return (int32)((uint32)color.red << 24 | (uint32)color.green << 16 | (uint32)color.blue << 8 | color.alpha);
}

rgb_color unpack_color(int32 value)
{
    // Unsigned, so that the shifts bring in zeros and not copies of the sign bit.
    uint32 bits = (uint32)value;
    return make_color((uint8)(bits >> 24), (uint8)(bits >> 16), (uint8)(bits >> 8), (uint8)bits);
}

BColorControl::BColorControl(
    BPoint leftTop, color_control_layout layout, float cellSize, const char* name, BMessage* message, bool useOffscreen)
    : BControl(BRect(leftTop, leftTop), name, nullptr, message, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
    , layout(KnownLayout(layout))
    , cellSize(std::max(cellSize, 1.0f))
{
    // The view starts as an empty frame at leftTop; its size comes from the layout, the cell size
    // and the font.
    ResizeToPreferred();
}

void BColorControl::SetValue(rgb_color color)
{
    SetValue(pack_color(color));
}

rgb_color BColorControl::ValueAsColor() const
{
    return unpack_color(Value());
}

void BColorControl::SetLayout(color_control_layout newLayout)
{
    layout = KnownLayout(newLayout);
    Invalidate();
}

void BColorControl::SetCellSize(float size)
{
    cellSize = std::max(size, 1.0f);
    Invalidate();
}

BRect BColorControl::RampsFrame() const
{
    float columns = (float)layout;
    float rows = 256.0f / columns;
    // A BRect includes its last pixel, hence the -1: 32 columns of 8 pixels run from 2 to 257.
    return BRect(INSET, INSET, INSET + columns * cellSize - 1, INSET + rows * cellSize - 1);
}

BRect BColorControl::RampFrame(int32 which) const
{
    BRect ramps = RampsFrame();
    float height = (ramps.Height() + 1) / (float)CHANNELS;
    float top = std::round(ramps.top + height * (float)which);
    // One less than the next ramp's top, since both round the same product; the ramps meet without
    // gap or overlap. The max below keeps a very thin ramp from turning inside out.
    float bottom = std::round(ramps.top + height * (float)(which + 1)) - 1;
    return BRect(ramps.left, top, ramps.right, std::max(top, bottom));
}

float BColorControl::PanelWidth() const
{
    // Sized for a three-digit number, so the panel keeps its width as the values change.
    return std::ceil(StringWidth("255")) + 8;
}

void BColorControl::GetPreferredSize(float* width, float* height)
{
    BRect ramps = RampsFrame();
    if (width)
        *width = ramps.right + INSET + PANEL_GAP + PanelWidth();
    if (height)
        *height = ramps.bottom + INSET;
}

int32 BColorControl::ChannelValue(int32 which) const
{
    rgb_color color = ValueAsColor();
    switch (which) {
    case RED:
        return color.red;
    case GREEN:
        return color.green;
    case BLUE:
        return color.blue;
    default:
        // The added 1 rounds the average to the nearest whole number: 10, 20 and 23 give 54 / 3 =
        // 18.
        return (color.red + color.green + color.blue + 1) / 3;
    }
}

int32 BColorControl::LevelAt(float x) const
{
    BRect ramps = RampsFrame();
    if (ramps.Width() <= 0)
        return 0;
    // On a ramp from 2 to 257 the width is 255, so each pixel is one level and x = 102 gives 100.
    // A drag past either end stays at 0 or 255.
    return (int32)std::clamp(std::lround((x - ramps.left) / ramps.Width() * 255), 0L, 255L);
}

void BColorControl::ChangeChannel(int32 which, int32 level)
{
    rgb_color color = ValueAsColor();
    // KeyDown may pass -1 or 256, which are held at the ends here.
    uint8 value = (uint8)std::clamp(level, 0, 255);
    // Grey gives red, green and blue the same level, so the former hue is lost.
    if (which == GREY)
        color.red = color.green = color.blue = value;
    else if (which == RED)
        color.red = value;
    else if (which == GREEN)
        color.green = value;
    else
        color.blue = value;
    color.alpha = 255;
    if (pack_color(color) != Value())
        SetValue(pack_color(color));
}

void BColorControl::MouseDown(BPoint where)
{
    if (!IsEnabled() || !RampsFrame().Contains(where))
        return;
    MakeFocus(true);
    // Takes the first ramp whose bottom is not above the point. A fractional y between two ramps
    // therefore falls to the lower one.
    for (int32 which = 0; which < CHANNELS; which++)
        if (where.y <= RampFrame(which).bottom) {
            channel = which;
            break;
        }
    // MouseMoved and MouseUp act only while this is set, so a press outside the ramps or on a
    // disabled control changes nothing later.
    dragging = true;
    SetTracking(true);
    SetMouseEventMask(B_POINTER_EVENTS);
    ChangeChannel(channel, LevelAt(where.x));
    Invalidate();
}

void BColorControl::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (dragging)
        ChangeChannel(channel, LevelAt(where.x));
}

void BColorControl::MouseUp(BPoint where)
{
    if (!dragging)
        return;
    // The release point counts as well, even if no move was reported there. The message goes out
    // once, at the end of the drag.
    ChangeChannel(channel, LevelAt(where.x));
    dragging = false;
    SetTracking(false);
    Invoke();
}

void BColorControl::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || !IsEnabled()) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    switch (bytes[0]) {
    case B_UP_ARROW:
    case B_DOWN_ARROW:
        // Up adds CHANNELS - 1 so that the step back from channel 0 wraps to the last one without
        // a negative remainder.
        channel = (channel + (bytes[0] == B_UP_ARROW ? CHANNELS - 1 : 1)) % CHANNELS;
        Invalidate();
        return;
    case B_LEFT_ARROW:
    case B_RIGHT_ARROW: {
        int32 before = Value();
        ChangeChannel(channel, ChannelValue(channel) + (bytes[0] == B_LEFT_ARROW ? -1 : 1));
        // A step against the end of the range leaves the value alone and sends no message.
        if (Value() != before)
            Invoke();
        return;
    }
    default:
        BView::KeyDown(bytes, numBytes);
    }
}

void BColorControl::Draw(BRect updateRect)
{
    BRect ramps = RampsFrame();
    uint32 flags = LookFlags() & ~ControlLook::MARKED;
    ControlLook::DrawBorder(this, ramps.InsetByCopy(-INSET, -INSET), ControlLook::CORNER_RADIUS, flags);
    for (int32 which = 0; which < CHANNELS; which++)
        DrawRamp(which, updateRect);
    if (!IsEnabled()) {
        // A veil of the panel colour pales the ramps without hiding them.
        SetDrawingMode(B_OP_ALPHA);
        rgb_color veil = ControlLook::PANEL;
        veil.alpha = 170;
        SetHighColor(veil);
        FillRect(ramps);
        // Restored so that the panel, drawn next, is not blended.
        SetDrawingMode(B_OP_COPY);
    }
    DrawPanel();
}

void BColorControl::DrawRamp(int32 which, BRect updateRect)
{
    BRect ramp = RampFrame(which);
    // Only the columns being redrawn, so that a large cell size costs no more to draw.
    int32 first = (int32)std::max(0.0f, std::floor(updateRect.left - ramp.left));
    int32 last = (int32)std::min(ramp.Width(), std::ceil(updateRect.right - ramp.left));
    if (last >= first) {
        BeginLineArray(last - first + 1);
        for (int32 i = first; i <= last; i++) {
            // The divisor is kept at 1 or more for a ramp a single pixel wide. A colour ramp shows
            // its own channel with the others at 0, whatever the current colour.
            uint8 level = (uint8)std::lround((float)i / std::max(1.0f, ramp.Width()) * 255);
            rgb_color color = make_color(which == RED || which == GREY ? level : 0,
                which == GREEN || which == GREY ? level : 0, which == BLUE || which == GREY ? level : 0);
            AddLine(BPoint(ramp.left + (float)i, ramp.top), BPoint(ramp.left + (float)i, ramp.bottom), color);
        }
        EndLineArray();
    }
    // The reverse of LevelAt: level 100 on a ramp from 2 to 257 puts the marker at 102.
    float x = std::round(ramp.left + (float)ChannelValue(which) / 255 * ramp.Width());
    bool chosen = ShowsFocus() && which == channel;
    SetHighColor(chosen ? ControlLook::ACCENT : make_color(255, 255, 255));
    // A bar three pixels wide with a contrasting line inside keeps the marker visible on dark and
    // light parts of the ramp.
    FillRect(BRect(x - 1, ramp.top, x + 1, ramp.bottom));
    SetHighColor(chosen ? ControlLook::ON_ACCENT : make_color(0, 0, 0));
    StrokeLine(BPoint(x, ramp.top + 1), BPoint(x, ramp.bottom - 1));
}

void BColorControl::DrawPanel()
{
    BRect ramps = RampsFrame();
    float left = ramps.right + INSET + PANEL_GAP;
    float right = left + PanelWidth() - 1;
    // The swatch takes the height of the grey ramp, which leaves the rows of the other ramps for
    // their numbers.
    BRect swatch = RampFrame(GREY);
    swatch.left = left;
    swatch.right = right;
    rgb_color color = ValueAsColor();
    color.alpha = 255;
    SetHighColor(color);
    FillRect(swatch);
    SetHighColor(IsEnabled() ? ControlLook::BORDER : ControlLook::BORDER_DISABLED);
    StrokeRect(swatch);
    PushState();
    BFont font;
    GetFont(&font);
    // A red ramp with a Height() of 15 gives size 12, held between 6 and the view's own font size.
    // PopState brings the old font back.
    font.SetSize(std::clamp(RampFrame(RED).Height() * 0.8f, 6.0f, font.Size()));
    SetFont(&font, B_FONT_SIZE);
    SetHighColor(ControlLook::TextColor(IsEnabled()));
    for (int32 which = RED; which < CHANNELS; which++) {
        std::string number = std::to_string(ChannelValue(which));
        // Aligns the numbers at the panel's right edge, whatever their count of digits.
        float x = std::floor(right + 1 - StringWidth(number.c_str()));
        DrawString(number.c_str(), BPoint(x, ControlLook::CenteredBaseline(this, RampFrame(which))));
    }
    PopState();
}
