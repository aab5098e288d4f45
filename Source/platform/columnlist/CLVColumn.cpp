/*
 * Holds a column's width at or above a minimum that is never negative, and passes real width
 * changes to the owning list, which redraws and refits its scrolling.
 */
#include "platform/columnlist/CLVColumn.h"

#include "platform/columnlist/ColumnListView.h"

#include <algorithm>

CLVColumn::CLVColumn(const char* label, float width, uint32 flags, float minWidth)
    : label(label ? label : "")
    , flags(flags)
    , width(std::max(width, std::max(minWidth, 0.0f)))
    , minWidth(std::max(minWidth, 0.0f))
{
}

void CLVColumn::SetWidth(float newWidth)
{
    newWidth = std::max(newWidth, minWidth);
    if (newWidth == width)
        return;
    width = newWidth;
    if (owner)
        owner->ColumnResized(this);
}
