#pragma once

// A colour chooser whose value is one packed int32: red in the top byte, then green, then
// blue, then alpha in the lowest byte. It shows four ramps, one above the other: grey,
// red, green and blue, from 0 at the left to 255 at the right, with a mark at each
// channel's value; right of them the colour itself and its three numbers.
//
// The ramps fill a grid of cells given by the layout (columns by rows, 256 cells) and the
// cell size. Pressing on a ramp and dragging sets that channel (grey sets all three) and
// calls the virtual SetValue for every move that changes the colour; releasing the mouse
// invokes once. With the keyboard, Up and Down choose a ramp and Left and Right move its
// channel by one: each a SetValue and an Invoke. Colours the user makes are opaque.

#include "platform/interface/controls/Control.h"

enum color_control_layout : uint32 {
    B_CELLS_4x64 = 4,
    B_CELLS_8x32 = 8,
    B_CELLS_16x16 = 16,
    B_CELLS_32x8 = 32,
    B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
    // The control is made at its preferred size with its top left corner at the point.
    BColorControl(BPoint leftTop, color_control_layout layout, float cellSize, const char* name,
        BMessage* message = nullptr, bool useOffscreen = false);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;

    using BControl::SetValue;
    // The virtual SetValue with the colour packed.
    void SetValue(rgb_color color);
    rgb_color ValueAsColor() const;

    // A layout that is not one of the five is taken as B_CELLS_32x8.
    void SetLayout(color_control_layout layout);
    color_control_layout Layout() const { return layout; }
    void SetCellSize(float size);
    float CellSize() const { return cellSize; }

private:
    enum Channel : int32 { GREY, RED, GREEN, BLUE, CHANNELS };

    BRect RampsFrame() const;
    BRect RampFrame(int32 channel) const;
    float PanelWidth() const;
    int32 ChannelValue(int32 channel) const;
    // The colour with one channel set by the user: opaque, and for grey all three.
    void ChangeChannel(int32 channel, int32 level);
    int32 LevelAt(float x) const;
    // Draws the part of the ramp inside the rectangle.
    void DrawRamp(int32 channel, BRect updateRect);
    void DrawPanel();

    color_control_layout layout;
    float cellSize;
    int32 channel = RED;
    bool dragging = false;
};

// The packed value of a colour, and the colour of a packed value.
int32 pack_color(rgb_color color);
rgb_color unpack_color(int32 value);
