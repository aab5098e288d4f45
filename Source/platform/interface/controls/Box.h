#pragma once

// A frame around a group of views, with an optional label set into its top edge in the
// bold font. The fancy border is a rounded line, the plain border a square one; a box
// without border draws only its label. The label takes the top line of the font's height,
// the line running through its middle. The box keeps the panel colour.

#include "platform/interface/View.h"

#include <optional>
#include <string>

class BBox : public BView {
public:
    BBox(BRect frame, const char* name = nullptr, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, border_style border = B_FANCY_BORDER);

    void Draw(BRect updateRect) override;
    // Room for the label and the border around nothing.
    void GetPreferredSize(float* width, float* height) override;

    void SetBorder(border_style border);
    border_style Border() const { return border; }
    // Null for no label. Redraws.
    void SetLabel(const char* label);
    const char* Label() const { return label ? label->c_str() : nullptr; }

private:
    // The rectangle the border line runs along.
    BRect BorderFrame() const;

    std::optional<std::string> label;
    border_style border;
};
