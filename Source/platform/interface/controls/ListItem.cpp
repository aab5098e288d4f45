/*
 * Makes a row, by default, one line of the given font high plus a margin, so a line of 15 gives
 * 19.
 */
#include "platform/interface/controls/ListItem.h"

#include "platform/interface/Font.h"
#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

constexpr float ROW_MARGIN = 4;

} // namespace

BListItem::BListItem(uint32 outlineLevel, bool expanded)
    : outlineLevel(outlineLevel)
    , expanded(expanded)
{
}

BListItem::~BListItem() = default;

void BListItem::Update(BView* owner, const BFont* font)
{
    height = ControlLook::LineHeight(*font) + ROW_MARGIN;
}
