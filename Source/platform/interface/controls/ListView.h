#pragma once

// A list of items, one under the other, from which the user selects one (or, in a
// multiple-selection list, several) and invokes the selection.
//
// A click selects the item under the pointer (Shift extends a multiple selection from the
// last item clicked, Ctrl adds or takes away one item); a double click on a selected item,
// or Enter, invokes: the invocation message goes to the target with "when", "source" and
// one int32 "index" item for every selected item, in order. Up and Down (with Shift to
// extend), Home, End, Page Up and Page Down move the selection and keep it in sight.
// Every change of the selection calls SelectionChanged and sends the selection message.
//
// The list does not own its items: whoever adds them deletes them after taking them out.
// Its vertical scroll bar (a sibling aimed at it, as a BScrollView makes) follows the
// list's length and where it is scrolled.

#include "platform/app/Invoker.h"
#include "platform/interface/View.h"

#include <memory>
#include <vector>

class BList;
class BListItem;
class BScrollBar;

enum list_view_type : uint32 {
    B_SINGLE_SELECTION_LIST,
    B_MULTIPLE_SELECTION_LIST,
};

class BListView : public BView, public BInvoker {
public:
    BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
    ~BListView() override;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;
    void FrameResized(float width, float height) override;
    void MessageReceived(BMessage* message) override;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;
    // Keeps the scroll bars where the list is.
    void ScrollTo(BPoint where) override;
    using BView::ScrollTo;
    // As wide as the widest item and as high as all of them.
    void GetPreferredSize(float* width, float* height) override;

    // Items. An index past the end appends nothing and fails.
    virtual bool AddItem(BListItem* item);
    virtual bool AddItem(BListItem* item, int32 index);
    // Adds a list's items, in order, from the index on, measuring and laying out once: a
    // list of thousands is filled in one go. Fails, adding nothing, when an item is null or
    // already in the list.
    virtual bool AddList(const BList* list, int32 index);
    virtual bool AddList(const BList* list);
    virtual bool RemoveItem(BListItem* item);
    virtual BListItem* RemoveItem(int32 index);
    virtual bool RemoveItems(int32 index, int32 count);
    // Takes every item out, leaving them to their owner.
    virtual void MakeEmpty();
    bool ReplaceItem(int32 index, BListItem* item);
    bool SwapItems(int32 a, int32 b);
    bool MoveItem(int32 from, int32 to);
    int32 CountItems() const { return (int32)items.size(); }
    bool IsEmpty() const { return items.empty(); }
    BListItem* ItemAt(int32 index) const;
    BListItem* FirstItem() const { return ItemAt(0); }
    BListItem* LastItem() const { return ItemAt(CountItems() - 1); }
    bool HasItem(const BListItem* item) const { return IndexOf(item) >= 0; }
    int32 IndexOf(const BListItem* item) const;
    // The item under a point of the list, or -1.
    int32 IndexOf(BPoint point) const;
    BRect ItemFrame(int32 index) const;
    void InvalidateItem(int32 index);
    // Measures the items again (after one changed its text, say) and lays them out.
    void UpdateItems();

    // Selection. In a single-selection list extend is ignored.
    void Select(int32 index, bool extend = false);
    void Select(int32 from, int32 to, bool extend = false);
    bool IsItemSelected(int32 index) const;
    // The index of the n-th selected item, or -1.
    int32 CurrentSelection(int32 n = 0) const;
    void Deselect(int32 index);
    void DeselectAll();
    void DeselectExceptFor(int32 index);
    virtual void SelectionChanged() { }
    void ScrollToSelection();
    void SetListType(list_view_type type);
    list_view_type ListType() const { return type; }

    // Sent on every change of the selection; the list takes it over.
    void SetSelectionMessage(BMessage* message);
    BMessage* SelectionMessage() const { return selectionMessage.get(); }
    uint32 SelectionCommand() const;
    // The invocation message is the invoker's message.
    void SetInvocationMessage(BMessage* message) { SetMessage(message); }
    BMessage* InvocationMessage() const { return Message(); }
    uint32 InvocationCommand() const { return Command(); }
    // Adds "when", "source" and the selected items' "index" to a copy of the message.
    status_t Invoke(BMessage* message = nullptr) override;

private:
    // Recomputes the items' tops and the scroll bar after the items changed; the caller
    // redraws what moved, so that a change redraws the rows it touched and no others.
    void Layout();
    // Redraws from an item's top down: what follows it moved.
    void InvalidateFrom(int32 index);
    void UpdateItem(BListItem* item);
    BScrollBar* VerticalBar() const;
    void UpdateScrollBar();
    void UpdateFocusLook();
    // Sets the selection to exactly the items from..to (inclusive), or adds them; tells of
    // a change.
    void SelectRange(int32 from, int32 to, bool extend);
    void Changed();
    // The user moves to another item with the keyboard.
    void MoveSelection(int32 index, bool extend);
    int32 ItemsPerPage() const;

    list_view_type type;
    std::vector<BListItem*> items;
    // The top of each item, and the bottom of the last one, in list coordinates.
    std::vector<float> tops;
    std::unique_ptr<BMessage> selectionMessage;
    // Where Shift extends from, and the item the keyboard is at.
    int32 anchor = -1;
    int32 cursor = -1;
    int32 lastClicked = -1;
};
