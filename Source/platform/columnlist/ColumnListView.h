#pragma once

// A list of rows in columns, optionally hierarchical: a list view whose items are
// CLVListItems, which draw one cell for each column. The list sits in a container view
// that it makes itself, with the column header above it and its scroll bars beside it; the
// maker adds the container to a parent view.
//
// Columns have an index (the order they were added in) and a place in the display order,
// which may differ. The list view's items are the rows: the items whose ancestors are all
// expanded. The full list also holds the items that collapsing took out of the rows. Row
// indices (CountItems, ItemAt, CurrentSelection, the "index" of an invocation) count rows
// only. Selection, invocation and keyboard use are the list view's; Left collapses and
// Right expands the selected row.
//
// Like every view, the list is used on its window's thread or with its window locked.

#include "platform/columnlist/CLVColumn.h"
#include "platform/columnlist/CLVListItem.h"
#include "platform/interface/controls/ListView.h"

#include <memory>
#include <vector>

class CLVContainerView;

class ColumnListView : public BListView {
public:
    // frame is the container's frame in its future parent; *containerView receives it.
    ColumnListView(BRect frame, CLVContainerView** containerView, const char* name = nullptr,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
        list_view_type type = B_SINGLE_SELECTION_LIST, bool hierarchical = false, bool horizontal = true,
        bool vertical = true, border_style border = B_NO_BORDER, const BFont* labelFont = be_plain_font);
    ~ColumnListView() override;

    // Columns. The list takes the column, appending it to the index and display orders; a
    // column that already belongs to a list is refused.
    bool AddColumn(CLVColumn* column);
    int32 CountColumns() const { return (int32)columns.size(); }
    CLVColumn* ColumnAt(int32 index) const;
    int32 IndexOfColumn(const CLVColumn* column) const;
    // order holds every column index once, from the leftmost column shown; anything else is
    // refused.
    bool SetDisplayOrder(const int32* order);
    void GetDisplayOrder(int32* order) const;
    // The column index shown at a display place, or -1.
    int32 ColumnAtDisplayPlace(int32 place) const;
    // A column's left and right edges in the list's coordinates, as high as the list shows.
    BRect ColumnFrame(int32 index) const;
    // Called after a column's width changed (by a drag or SetWidth); the list has already
    // redrawn what moved.
    virtual void ColumnWidthChanged(int32 columnIndex, float newWidth) { }

    // Items, which must be CLVListItems; the list does not own them. An item added below a
    // collapsed ancestor stays out of the rows. An index given to AddItem is a place in
    // the full list; the other calls take row indices, as the list view's do. Removing an
    // item takes it alone out, not its descendants.
    bool AddItem(BListItem* item) override;
    bool AddItem(BListItem* item, int32 fullListIndex) override;
    // Adds the items in order from a place in the full list, in one go.
    bool AddList(const BList* list, int32 fullListIndex) override;
    bool AddList(const BList* list) override;
    bool RemoveItem(BListItem* item) override;
    BListItem* RemoveItem(int32 index) override;
    bool RemoveItems(int32 index, int32 count) override;
    void MakeEmpty() override;
    int32 FullListCountItems() const { return (int32)fullList.size(); }
    CLVListItem* FullListItemAt(int32 index) const;
    int32 FullListIndexOf(const CLVListItem* item) const;

    // Branches. Collapsing takes the descendants out of the rows (and out of the
    // selection); expanding puts back those whose ancestors are all expanded.
    void Expand(CLVListItem* item);
    void Collapse(CLVListItem* item);

    // Whether the selection shows in the focus colours: focused in the active window.
    bool ShowsFocus() const;
    CLVContainerView* Container() const { return container; }

    void AttachedToWindow() override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void FrameResized(float width, float height) override;
    void ScrollTo(BPoint where) override;
    using BView::ScrollTo;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;

private:
    friend class CLVColumn;
    friend class CLVContainerView;
    friend class CLVListItem;

    // A column's width changed: redraws from its left edge on.
    void ColumnResized(CLVColumn* column);
    float DataWidth() const;
    // Keeps the scroll position inside the columns' width, the header in step with it and
    // the horizontal scroll bar showing how much of the width is seen.
    void FitWidth();
    // The item's descendants: the items after it in the full list, up to the next one at
    // its level or above.
    int32 EndOfBranch(int32 fullIndex) const;
    bool IsShownUnderAncestors(int32 fullIndex) const;
    // The row at which the item at a full-list place is shown, or would be.
    int32 RowFor(int32 fullIndex) const;
    // The expander column's index, or -1 when the list is flat or has none.
    int32 ExpanderColumn() const;
    // How far a row's outline level moves the expander's part of the row to the right.
    float Indent(const CLVListItem* item) const;
    // Where a super item's triangle is: the expander column's cell moved by the indent.
    BRect LatchFrame(const CLVListItem* item, BRect rowFrame) const;
    void DrawRow(CLVListItem* item, BRect rowFrame, bool complete);
    void DrawLatch(BRect frame, bool expanded);

    CLVContainerView* container = nullptr;
    bool hierarchical;
    std::vector<std::unique_ptr<CLVColumn>> columns;
    std::vector<int32> displayOrder;
    std::vector<CLVListItem*> fullList;
};
