#pragma once

// A frame around a target view with scroll bars beside it. The scroll view takes the
// target's place: its frame is the target's frame grown by the border and the bars, and
// the target moves inside it and follows all of its sides. A target that has the focus
// asks for the highlighted border, drawn in the accent colour.

#include "platform/interface/View.h"

class BScrollBar;

class BScrollView : public BView {
public:
    BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
        bool horizontal = false, bool vertical = false, border_style border = B_FANCY_BORDER);

    void Draw(BRect updateRect) override;

    // Null when the scroll view has no bar that way.
    BScrollBar* ScrollBar(orientation direction) const;
    BView* Target() const { return target; }
    void SetBorder(border_style border);
    border_style Border() const { return border; }
    void SetBorderHighlighted(bool highlighted);
    bool IsBorderHighlighted() const { return highlighted; }

private:
    static float BorderSize(border_style border);
    // Places the target and the bars inside the border.
    void Arrange();

    BView* target;
    BScrollBar* horizontalBar = nullptr;
    BScrollBar* verticalBar = nullptr;
    border_style border;
    bool highlighted = false;
};
