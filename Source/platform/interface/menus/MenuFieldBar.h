#pragma once

// The one-item menu bar of a menu field: it fits its item's label, up to the field's
// right edge, and shows a pop-up mark at its right end.

#include "platform/interface/menus/MenuBar.h"

class BMenuField;

class MenuFieldBar : public BMenuBar {
public:
    // The field keeps this much room around the bar: its frame, two pixels wide, and a
    // pixel outside it.
    static constexpr float INSET = 3;
    static constexpr float FRAME = 2;

    MenuFieldBar(BPoint where, BMenuField* field);

    void Draw(BRect updateRect) override;
    // The field draws its frame around the bar anew.
    void FrameResized(float newWidth, float newHeight) override;
    // At most as wide as the field leaves room for.
    void GetPreferredSize(float* width, float* height) override;

private:
    BMenuField* field;
};
