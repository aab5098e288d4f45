#pragma once

// One row of a column list. The item draws its own cells; the list lays the cells out in
// the columns' display order and draws the expander's triangle. The list sets the low
// colour to the row's background (the selection colour when the item is selected) and the
// high colour to its text colour before it draws the cells.
//
// In a hierarchical list an item sits at an outline level; the items that follow it at
// deeper levels are its descendants. A super item can be collapsed, which takes its
// descendants out of the list's rows until it is expanded again.

#include "platform/interface/controls/ListItem.h"

class CLVListItem : public BListItem {
public:
    CLVListItem(uint32 outlineLevel = 0, bool superItem = false, bool expanded = false, float minHeight = 0);

    // Draws one cell. column is the column's index, or -1 for the part of the row right of
    // the last column; complete is true when the cell must paint its own background.
    virtual void DrawItemColumn(BView* owner, BRect itemColumnRect, int32 column, bool complete) = 0;
    // Lays the row's cells out in the owner, a column list.
    void DrawItem(BView* owner, BRect itemRect, bool complete = false) final;
    // The height of a line of the font with a margin, or the item's minimum when larger.
    void Update(BView* owner, const BFont* font) override;

    bool IsSuperItem() const { return superItem; }

private:
    bool superItem;
    float minHeight;
};
