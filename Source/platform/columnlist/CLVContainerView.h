#pragma once

// What holds a column list: its border, the column header above it and the room for its
// scroll bars. The list makes it; the list's maker adds it to a parent view.

#include "platform/interface/View.h"

class CLVColumnLabelView;
class ColumnListView;

class CLVContainerView : public BView {
public:
    CLVContainerView(BRect frame, ColumnListView* list, uint32 resizingMode, bool horizontal, bool vertical,
        border_style border, const BFont* labelFont);

    ColumnListView* List() const { return list; }
    CLVColumnLabelView* Header() const { return header; }

    void Draw(BRect updateRect) override;

private:
    ColumnListView* list;
    CLVColumnLabelView* header;
    border_style border;
};
