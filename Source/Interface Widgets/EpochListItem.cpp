/*
 * Draws a row of the epoch list and keeps its texts with their measured widths. SetName and
 * ReadTime store new text and mark its width unknown; DrawItemColumn picks the colours and hands
 * the text to DrawText, which measures it if needed and cuts it to fit. The epoch is read in
 * ReadTime alone, so drawing does not touch the tree.
 */
#include "Interface Widgets/EpochListItem.h"

#include "Interface Widgets/EpochListColors.h"
#include "model/AbEpoch.h"
#include "model/NumberText.h"
#include "model/UnitTables.h"
#include "platform/interface/Font.h"
#include "platform/interface/View.h"

#include <array>
#include <cmath>

// A branch without children is no super item. NaN equals nothing, so the first ReadTime formats
// whatever time it finds.
EpochListItem::EpochListItem(AbEpoch* epoch, uint32 level, bool branch, bool hasChildren, BString name)
    : CLVListItem(level, branch && hasChildren, true)
    , epoch(epoch)
    , name(std::move(name))
    , shownTime(std::nan(""))
    , shownUval(std::nan(""))
    , branch(branch)
{
}

bool EpochListItem::SetName(const BString& text)
{
    if (text == name)
        return false;
    name = text;
    nameWidth = -1;
    return true;
}

bool EpochListItem::ReadTime(const UnitTables& units)
{
    double seconds = epoch->Time();
    double uval = epoch->TimeUval();
    // Spares the formatting; a change too small to alter the text is caught below and asks for no
    // redraw either.
    if (seconds == shownTime && uval == shownUval)
        return false;
    shownTime = seconds;
    shownUval = uval;
    BString text = print_double(seconds / uval, 5, -3, 4);
    text << " " << units.TimeUnitAbbrev(uval);
    if (text == time)
        return false;
    time = text;
    timeWidth = -1;
    return true;
}

void EpochListItem::Update(BView* owner, const BFont* font)
{
    CLVListItem::Update(owner, font);
    font_height fh;
    font->GetHeight(&fh);
    SetHeight((float)round_to_unit(0.5 + fh.ascent + fh.descent + fh.leading));
    // The baseline lies above the cell's bottom, hence the minus: a descent of 3 and a leading of
    // 2 give -4.
    textOffsetY = -(float)round_to_unit(0.5 * fh.leading + fh.descent);
    nameWidth = -1;
    timeWidth = -1;
}

void EpochListItem::DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete)
{
    // Kept to be put back at the end, since the view is shared with other rows and DrawStar
    // changes the high colour too.
    rgb_color high = owner->HighColor();
    rgb_color low = owner->LowColor();
    if (IsSelected() || complete) {
        if (IsSelected())
            owner->SetLowColor(LIST_SELECT_GREY);
        owner->FillRect(cell, B_SOLID_LOW);
    }
    if (column == NAME_COLUMN || column == TIME_COLUMN) {
        if (IsEnabled())
            owner->SetHighColor(branch ? DARK_BLUE : BLACK);
        else
            owner->SetHighColor(branch ? INACTIVE_BLUE : INACTIVE_GREY);
        if (column == NAME_COLUMN)
            DrawText(owner, cell, name, &nameWidth);
        else
            DrawText(owner, cell, time, &timeWidth);
    } else if (column == MARK_COLUMN && current) {
        DrawStar(owner, cell);
    }
    owner->SetHighColor(high);
    owner->SetLowColor(low);
}

void EpochListItem::DrawText(BView* owner, BRect cell, const BString& text, float* width)
{
    if (*width < 0)
        *width = owner->StringWidth(text.String()) + textOffsetX;
    BPoint where(cell.left + textOffsetX, cell.bottom + textOffsetY);
    if (cell.Width() >= *width) {
        owner->DrawString(text.String(), where);
        return;
    }
    BString cut(text);
    BFont font;
    owner->GetFont(&font);
    // The 9 matches textOffsetX: a text 45 wide counts as 54, so in a cell 50 wide it is cut to
    // 41.
    font.TruncateString(&cut, B_TRUNCATE_END, cell.Width() - 9);
    owner->DrawString(cut.String(), where);
}

void EpochListItem::DrawStar(BView* owner, BRect cell)
{
    // The points in the order a pen draws a star without lifting.
    constexpr std::array<BPoint, 5> shape { BPoint(0.191f, 0), BPoint(1, 0.589f), BPoint(0, 0.589f), BPoint(0.809f, 0),
        BPoint(0.5f, 0.951f) };
    float size = cell.Height() - 3;
    std::array<BPoint, 5> points;
    // The shape's y points up and the view's points down, hence the subtraction from the bottom.
    for (size_t i = 0; i < shape.size(); i++)
        points[i] = BPoint(cell.left + 1 + size * shape[i].x, cell.bottom - 1 - size * shape[i].y);
    owner->SetHighColor(DARK_RED);
    // Starting at the last point, the tip, lets the five lines close the star.
    owner->MovePenTo(points[4]);
    for (const BPoint& point : points)
        owner->StrokeLine(point);
}
