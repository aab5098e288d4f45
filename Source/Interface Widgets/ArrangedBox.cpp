/*
 * Answers the stored size once both dimensions differ from INIT_PREF_W_H, and BBox's own until
 * then; either output pointer may be null.
 */
#include "Interface Widgets/ArrangedBox.h"

void ArrangedBox::GetPreferredSize(float* width, float* height)
{
    if (preferredWidth == INIT_PREF_W_H || preferredHeight == INIT_PREF_W_H) {
        BBox::GetPreferredSize(width, height);
        return;
    }
    if (width)
        *width = preferredWidth;
    if (height)
        *height = preferredHeight;
}

void ArrangedBox::SetPreferredSize(float width, float height)
{
    preferredWidth = width;
    preferredHeight = height;
}
