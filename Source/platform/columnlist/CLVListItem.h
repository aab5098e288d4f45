#pragma once

// One row of a column list. The item draws its own cells; the list lays the cells out in
// the columns' display order, draws the expander's triangle and keeps the selection.
//
// In a hierarchical list an item sits at an outline level; the items that follow it at
// deeper levels are its descendants. A super item can be collapsed, which takes its
// descendants out of the list's rows until it is expanded again.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

class BFont;
class BView;
class ColumnListView;

class CLVListItem {
public:
    CLVListItem(uint32 outlineLevel = 0, bool superItem = false, bool expanded = false, float minHeight = 0);
    virtual ~CLVListItem() = default;
    CLVListItem(const CLVListItem&) = delete;
    CLVListItem& operator=(const CLVListItem&) = delete;

    // Draws one cell. column is the column's index, or -1 for the part of the row right of
    // the last column; complete is true when the whole row is being drawn, so that the cell
    // must paint its own background.
    virtual void DrawItemColumn(BView* owner, BRect itemColumnRect, int32 column, bool complete) = 0;
    // The list's font has been set or the item joined a list in a window: the row's height
    // becomes the font's line height with a margin, or the item's minimum when larger.
    virtual void Update(BView* owner, const BFont* font);

    uint32 OutlineLevel() const { return outlineLevel; }
    bool IsSuperItem() const { return superItem; }
    bool IsExpanded() const { return expanded; }
    bool IsSelected() const { return selected; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    float Height() const { return height; }
    void SetHeight(float newHeight) { height = newHeight; }

private:
    friend class ColumnListView;

    uint32 outlineLevel;
    bool superItem;
    bool expanded;
    bool selected = false;
    bool enabled = true;
    float minHeight;
    float height;
};
