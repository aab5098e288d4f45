#pragma once

// A list of rows in columns, optionally hierarchical. The list sits in a container view
// that it makes itself, with the column header above it and its scroll bars beside it; the
// maker adds the container to a parent view.
//
// Columns have an index (the order they were added in) and a place in the display order,
// which may differ. Rows are the items whose ancestors are all expanded; the full list also
// holds the items that collapsing took out of the rows. Row indices (CountItems, ItemAt,
// CurrentSelection, the "index" of an invocation) count rows only.
//
// Like every view, the list is used on its window's thread or with its window locked.

#include "platform/app/Invoker.h"
#include "platform/app/Message.h"
#include "platform/columnlist/CLVColumn.h"
#include "platform/columnlist/CLVListItem.h"
#include "platform/interface/View.h"
#include "platform/interface/controls/ListView.h"

#include <memory>
#include <vector>

class CLVContainerView;

class ColumnListView : public BView, public BInvoker {
public:
    // frame is the container's frame in its future parent; *containerView receives it.
    ColumnListView(BRect frame, CLVContainerView** containerView, const char* name = nullptr,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, list_view_type type = B_SINGLE_SELECTION_LIST,
        bool hierarchical = false, bool horizontal = true, bool vertical = true, border_style border = B_NO_BORDER,
        const BFont* labelFont = be_plain_font);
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
    virtual void ColumnWidthChanged(int32 columnIndex, float newWidth) {}

    // Items. The list does not own them; whoever adds them deletes them after taking them
    // out. An item added below a collapsed ancestor stays out of the rows.
    bool AddItem(CLVListItem* item);
    // Takes every item out, leaving them to their owner.
    void MakeEmpty();
    int32 CountItems() const { return (int32)rows.size(); }
    CLVListItem* ItemAt(int32 index) const;
    int32 IndexOf(const CLVListItem* item) const;
    // The row under a point of the list, or -1.
    int32 IndexOf(BPoint point) const;
    int32 FullListCountItems() const { return (int32)fullList.size(); }
    CLVListItem* FullListItemAt(int32 index) const;
    int32 FullListIndexOf(const CLVListItem* item) const;
    BRect ItemFrame(int32 index) const;
    void InvalidateItem(int32 index);

    // Branches. Collapsing takes the descendants out of the rows (and out of the
    // selection); expanding puts back those whose ancestors are all expanded.
    void Expand(CLVListItem* item);
    void Collapse(CLVListItem* item);

    // Selection.
    list_view_type ListType() const { return type; }
    // Selects a row; extend keeps the rest of the selection in a multiple-selection list.
    void Select(int32 index, bool extend = false);
    void Deselect(int32 index);
    void DeselectAll();
    // The row index of the n-th selected row, top down, or -1.
    int32 CurrentSelection(int32 n = 0) const;
    bool IsItemSelected(int32 index) const;
    void ScrollToSelection();
    // Called whenever the selection changes; sends the selection message.
    virtual void SelectionChanged();

    // Messages. The invocation message is the invoker's message. Both carry "when",
    // "source" (this list) and one "index" for each selected row; they go to the window
    // unless the list was given another target.
    void SetSelectionMessage(BMessage* message);
    void SetInvocationMessage(BMessage* message) { SetMessage(message); }
    BMessage* SelectionMessage() const { return selectionMessage.get(); }
    BMessage* InvocationMessage() const { return Message(); }
    // Sends the message (the invocation message when null) with the fields above.
    status_t Invoke(BMessage* message = nullptr) override;
    // Whether the selection shows in the focus colours: focused in the active window.
    bool ShowsFocus() const;

    CLVContainerView* Container() const { return container; }

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void FrameResized(float width, float height) override;
    void ScrollTo(BPoint where) override;
    using BView::ScrollTo;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;
    // The mouse wheel scrolls through the vertical scroll bar.
    void MessageReceived(BMessage* message) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;

private:
    friend class CLVColumn;
    friend class CLVContainerView;

    // A column's width changed from oldWidth: redraws from its left edge on.
    void ColumnResized(CLVColumn* column, float oldWidth);
    float DataWidth() const;
    float DataHeight() const;
    // Keeps the scroll position inside the data, the header in step with it and the scroll
    // bars showing how much of the data is seen.
    void ClampScrolling();
    void UpdateScrollBars();
    void RebuildRows();
    void UpdateItem(CLVListItem* item);
    // The item's descendants: the items after it in the full list, up to the next one at
    // its level or above.
    int32 EndOfBranch(int32 fullIndex) const;
    bool IsShownUnderAncestors(int32 fullIndex) const;
    // Selects or deselects one row, redrawing it; true when that changed anything.
    bool SetSelected(int32 row, bool on);
    // Selects the rows from the anchor to a row and no others.
    void SelectRange(int32 to);
    void MoveSelection(int32 to, bool extend);
    void ScrollToRow(int32 row);
    // The expander column's index, or -1 when the list is flat or has none.
    int32 ExpanderColumn() const;
    // How far a row's outline level moves the expander's part of the row to the right.
    float Indent(int32 row) const;
    // Where a super item's triangle is: the expander column's cell moved by the indent.
    BRect LatchFrame(int32 row) const;
    void DrawLatch(BRect frame, bool expanded);
    // The focus look changed: the border and the selected rows are redrawn.
    void FocusLookChanged();

    CLVContainerView* container = nullptr;
    list_view_type type;
    bool hierarchical;

    std::vector<std::unique_ptr<CLVColumn>> columns;
    std::vector<int32> displayOrder;
    std::vector<CLVListItem*> fullList;
    std::vector<CLVListItem*> rows;
    // The top of each row, one more than the rows: the last is the data's height.
    std::vector<float> rowTops{0};
    // The item a Shift-click or Shift-arrow extends from, and the one the arrows move on
    // from; kept as items so that they outlive collapsing and expanding.
    CLVListItem* anchor = nullptr;
    CLVListItem* lead = nullptr;

    std::unique_ptr<BMessage> selectionMessage;
};
