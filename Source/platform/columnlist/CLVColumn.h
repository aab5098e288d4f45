#pragma once

// One column of a column list: its label, its width and the least width a drag may give
// it. A column belongs to the list it was added to, which deletes it.

#include "platform/support/SupportDefs.h"

#include <string>

class ColumnListView;

enum : uint32 {
    // The column that shows the triangles opening and closing the branches of a
    // hierarchical list.
    CLV_EXPANDER = 0x0001,
    // Dragging the column's edge in the header leaves its width alone.
    CLV_NOT_RESIZABLE = 0x0002,
    // Items that draw text keep it against the column's right edge (sizes, numbers).
    CLV_RIGHT_JUSTIFIED = 0x0004,
};

class CLVColumn {
public:
    // A width below the minimum becomes the minimum.
    CLVColumn(const char* label, float width = 20, uint32 flags = 0, float minWidth = 0);
    CLVColumn(const CLVColumn&) = delete;
    CLVColumn& operator=(const CLVColumn&) = delete;

    const char* Label() const { return label.c_str(); }
    uint32 Flags() const { return flags; }
    float Width() const { return width; }
    float MinWidth() const { return minWidth; }
    // Kept at the minimum or above; the list redraws and hears of the change.
    void SetWidth(float newWidth);
    ColumnListView* Owner() const { return owner; }

private:
    friend class ColumnListView;

    std::string label;
    uint32 flags;
    float width;
    float minWidth;
    ColumnListView* owner = nullptr;
};
