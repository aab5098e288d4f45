/*
 * Stores one string for each column and draws it in its cell on a baseline worked out when the
 * font or row height is updated. The list sets the colours before each cell is drawn; this code
 * fills the background and places the text.
 */
#include "platform/columnlist/CLVEasyItem.h"

#include "platform/columnlist/CLVColumn.h"
#include "platform/columnlist/ColumnListView.h"

#include <cmath>

namespace {

// Room between a cell's edges and its text.
constexpr float TEXT_INSET = 4;

} // namespace

void CLVEasyItem::SetColumnContent(int32 column, const char* text)
{
    if (column < 0)
        return;
    if ((size_t)column >= texts.size())
        texts.resize((size_t)column + 1);
    texts[(size_t)column] = text ? text : "";
}

const char* CLVEasyItem::GetColumnContent(int32 column) const
{
    return column >= 0 && (size_t)column < texts.size() ? texts[(size_t)column].c_str() : "";
}

void CLVEasyItem::Update(BView* owner, const BFont* font)
{
    CLVListItem::Update(owner, font);
    font_height fh;
    font->GetHeight(&fh);
    // The base update must come first, since this uses the final height. Height 19, ascent 12 and
    // descent 4 give floor(13.5 + 0.5) = 14 below the cell's top.
    baselineOffset = std::floor((Height() + fh.ascent - fh.descent) / 2 + 0.5f);
}

void CLVEasyItem::DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete)
{
    if (IsSelected() || complete)
        owner->FillRect(cell, B_SOLID_LOW);
    // Column -1, the space after the last column, yields an empty string, so only its background
    // is painted.
    const char* content = GetColumnContent(column);
    if (*content == '\0')
        return;
    BString text(content);
    BFont font;
    owner->GetFont(&font);
    font.TruncateString(&text, B_TRUNCATE_END, cell.Width() + 1 - 2 * TEXT_INSET);
    float x = cell.left + TEXT_INSET;
    auto* list = dynamic_cast<ColumnListView*>(owner);
    CLVColumn* info = list ? list->ColumnAt(column) : nullptr;
    // The width measured is that of the shortened text, so it still ends at the right inset.
    if (info && (info->Flags() & CLV_RIGHT_JUSTIFIED))
        x = cell.right + 1 - TEXT_INSET - font.StringWidth(text.String());
    owner->DrawString(text.String(), BPoint(x, cell.top + baselineOffset));
}
