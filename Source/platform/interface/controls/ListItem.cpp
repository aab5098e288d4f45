#include "platform/interface/controls/ListItem.h"

#include "platform/interface/Font.h"

#include <cmath>

namespace {

constexpr float ROW_MARGIN = 4;

} // namespace

BListItem::BListItem(uint32 outlineLevel, bool expanded) : outlineLevel(outlineLevel), expanded(expanded) {}

BListItem::~BListItem() = default;

void BListItem::Update(BView* owner, const BFont* font)
{
    font_height metrics;
    font->GetHeight(&metrics);
    height = std::ceil(metrics.ascent + metrics.descent + metrics.leading) + ROW_MARGIN;
}
