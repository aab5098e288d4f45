#include "platform/columnlist/CLVListItem.h"

#include "platform/interface/Font.h"

#include <algorithm>
#include <cmath>

namespace {

// Room above and below the text of a row.
constexpr float ROW_MARGIN = 2;

} // namespace

CLVListItem::CLVListItem(uint32 outlineLevel, bool superItem, bool expanded, float minHeight)
    : outlineLevel(outlineLevel), superItem(superItem), expanded(expanded), minHeight(minHeight), height(minHeight)
{
}

void CLVListItem::Update(BView*, const BFont* font)
{
    font_height fh;
    font->GetHeight(&fh);
    height = std::max(minHeight, std::ceil(fh.ascent + fh.descent + fh.leading) + ROW_MARGIN);
}
