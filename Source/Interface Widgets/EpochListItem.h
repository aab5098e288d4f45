#pragma once

// One row of the epoch list: an epoch's name and time, the star that marks the focus
// epoch, and the colour that tells a branch (an epoch with siblings) from a plain row.
// The list works the name out as it walks the tree (inherited names come from the
// parent's row). The row measures its texts only when it first draws, so that a list of
// thousands of epochs builds without measuring rows nobody sees.

#include "platform/columnlist/CLVListItem.h"
#include "platform/support/String.h"

class AbEpoch;
class UnitTables;

class EpochListItem : public CLVListItem {
public:
    enum : int32 {
        MARK_COLUMN = 0,
        EXPANDER_COLUMN = 1,
        NAME_COLUMN = 2,
        TIME_COLUMN = 3,
    };

    EpochListItem(AbEpoch* epoch, uint32 level, bool branch, bool hasChildren, BString name);

    // Each answers whether the text changed, which is when the row needs drawing again.
    bool SetName(const BString& text);
    // The epoch's time in its time unit; formatted again only when time or unit changed.
    bool ReadTime(const UnitTables& units);
    const BString& Name() const { return name; }
    const BString& Time() const { return time; }

    void Update(BView* owner, const BFont* font) override;
    void DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete) override;

    void SetCurrent(bool on) { current = on; }
    bool Current() const { return current; }
    bool Branch() const { return branch; }
    AbEpoch* GetEpoch() const { return epoch; }

private:
    void DrawText(BView* owner, BRect cell, const BString& text, float* width);
    void DrawStar(BView* owner, BRect cell);

    AbEpoch* epoch;
    BString name;
    BString time;
    // What the time text shows, NaN before the first reading.
    double shownTime;
    double shownUval;
    float textOffsetX = 9;
    float textOffsetY = 0;
    // The text's width plus the offset, -1 until first measured.
    float nameWidth = -1;
    float timeWidth = -1;
    bool branch;
    bool current = false;
};
