#pragma once

// The header above a column list: each column's label in the display order, with the
// edges that a drag moves to resize a column. It scrolls sideways with the list.

#include "platform/interface/View.h"

class ColumnListView;

class CLVColumnLabelView : public BView {
public:
    CLVColumnLabelView(BRect frame, ColumnListView* list, const BFont* labelFont);

    // The height that fits the label font.
    static float HeightFor(const BFont* labelFont);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;

private:
    // The resizable column whose right edge is near x, or -1.
    int32 EdgeAt(float x) const;

    ColumnListView* list;
    int32 dragColumn = -1;
    float dragStartX = 0;
    float dragStartWidth = 0;
};
