#pragma once

// One row of a BListView. The item draws itself in the frame the list gives it, in the
// list's colours of the moment: the list sets the low colour to the row's background
// (the selection colour when the item is selected) and the high colour to its text colour
// before it calls DrawItem.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

class BFont;
class BView;

class BListItem {
public:
    explicit BListItem(uint32 outlineLevel = 0, bool expanded = true);
    virtual ~BListItem();
    BListItem(const BListItem&) = delete;
    BListItem& operator=(const BListItem&) = delete;

    // Draws the item. complete is true when the item must paint its own background.
    virtual void DrawItem(BView* owner, BRect itemRect, bool complete = false) = 0;
    // The list's font was set, or the item joined a list in a window: the item measures
    // itself. The default makes it a line of the font high, with a margin.
    virtual void Update(BView* owner, const BFont* font);

    float Height() const { return height; }
    float Width() const { return width; }
    void SetHeight(float newHeight) { height = newHeight; }
    void SetWidth(float newWidth) { width = newWidth; }
    bool IsSelected() const { return selected; }
    void Select() { selected = true; }
    void Deselect() { selected = false; }
    // A disabled item is drawn pale and cannot be selected by the user.
    virtual void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    uint32 OutlineLevel() const { return outlineLevel; }
    bool IsExpanded() const { return expanded; }
    void SetExpanded(bool state) { expanded = state; }

private:
    uint32 outlineLevel;
    bool expanded;
    bool selected = false;
    bool enabled = true;
    float height = 0;
    float width = 0;
};
