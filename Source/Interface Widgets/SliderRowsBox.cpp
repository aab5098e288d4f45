/*
 * Measures the slider, the field and the end label, sizes the box around the widest row or its
 * border label, and then places the three inside.
 */
#include "Interface Widgets/SliderRowsBox.h"

#include "Interface Widgets/BoxLabelNeeds.h"
#include "platform/interface/controls/Slider.h"

#include <algorithm>

void SliderRowsBox::ArrangeRows(BSlider* slider, BView* field, BView* endLabel, float sliderDrop)
{
    BoxLabelNeeds label = box_label_needs(this);
    float sliderWidth, sliderHeight;
    slider->GetPreferredSize(&sliderWidth, &sliderHeight);
    BRect fieldFrame = field->Frame();
    BRect endFrame = endLabel->Frame();
    // The lower row needs both its parts and 2 more: with a label of 80, a slider of 120, a field
    // of 100 and an end label of 30, inner is 132.
    float inner = std::max({ label.width, sliderWidth, fieldFrame.Width() + endFrame.Width() + 2 });
    SetPreferredSize(inner + 2 * BOX_BORDER_WIDTH,
        label.topMargin + sliderHeight + fieldFrame.Height() + BOX_BORDER_HEIGHT + 3 + VERT_SPACE);
    // Sized first, so that the stretching slider does not grow with the box.
    ResizeToPreferred();

    slider->MoveTo(BOX_BORDER_WIDTH, label.topMargin + sliderDrop);
    slider->ResizeTo(inner, sliderHeight);
    field->MoveTo(BOX_BORDER_WIDTH, slider->Frame().bottom + 2 + VERT_SPACE);
    fieldFrame = field->Frame();
    // Lines up the bottom edges of the two, whatever their heights.
    endLabel->MoveTo(fieldFrame.right, fieldFrame.bottom - endFrame.Height());
    field->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
    endLabel->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
    slider->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
}
