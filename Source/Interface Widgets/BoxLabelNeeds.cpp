/*
 * Measures a box's label: the top margin is the font's line height plus VERT_SPACE, rounded, and
 * the width includes BOX_LABEL_SLACK.
 */
#include "Interface Widgets/BoxLabelNeeds.h"

#include "app/AppConstants.h"
#include "model/NumberText.h"
#include "platform/interface/controls/Box.h"

BoxLabelNeeds box_label_needs(const BBox* box)
{
    if (box->Label() == nullptr)
        return { BOX_BORDER_HEIGHT, 0 };
    font_height metrics;
    box->GetFontHeight(&metrics);
    float top = (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading + VERT_SPACE + 0.5f);
    return { top, box->StringWidth(box->Label()) + BOX_LABEL_SLACK };
}
