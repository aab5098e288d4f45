#pragma once

// A framed box of two rows: a slider across the top, and under it a text field with an end
// label to its right, such as a unit. The slider stretches with the box; the field and its
// end label keep to the left.

#include "Interface Widgets/ArrangedBox.h"

class BSlider;

class SliderRowsBox : public ArrangedBox {
public:
    using ArrangedBox::ArrangedBox;

protected:
    // Places the three and sizes the box; the slider stands sliderDrop below the label.
    void ArrangeRows(BSlider* slider, BView* field, BView* endLabel, float sliderDrop);
};
