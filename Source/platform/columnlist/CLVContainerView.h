#pragma once

// What holds a column list: its border, the column header above it and its scroll bars.
// The list makes it; the list's maker adds it to a parent view.

#include "platform/interface/View.h"

class BScrollBar;
class CLVColumnLabelView;
class ColumnListView;

class CLVContainerView : public BView {
public:
    CLVContainerView(BRect frame, ColumnListView* list, uint32 resizingMode, bool horizontal, bool vertical,
        border_style border, const BFont* labelFont);

    ColumnListView* List() const { return list; }
    CLVColumnLabelView* Header() const { return header; }
    // The list's scroll bar that way, or null: none was asked for, or it was taken out.
    BScrollBar* ScrollBar(orientation direction) const;

    void Draw(BRect updateRect) override;

private:
    // The bounds less the border.
    BRect Inside() const;

    ColumnListView* list;
    CLVColumnLabelView* header;
    border_style border;
};
