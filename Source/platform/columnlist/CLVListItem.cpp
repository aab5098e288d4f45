/*
 * Hands a row's drawing to its column list, which calls back for each cell, and raises the font's
 * row height to the item's minimum. An owner of another type draws nothing.
 */
#include "platform/columnlist/CLVListItem.h"

#include "platform/columnlist/ColumnListView.h"

#include <algorithm>

CLVListItem::CLVListItem(uint32 outlineLevel, bool superItem, bool expanded, float minHeight)
    : BListItem(outlineLevel, expanded)
    , superItem(superItem)
    , minHeight(minHeight)
{
}

void CLVListItem::DrawItem(BView* owner, BRect itemRect, bool complete)
{
    if (auto* list = dynamic_cast<ColumnListView*>(owner))
        list->DrawRow(this, itemRect, complete);
}

void CLVListItem::Update(BView* owner, const BFont* font)
{
    BListItem::Update(owner, font);
    SetHeight(std::max(minHeight, Height()));
}
