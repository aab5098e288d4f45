#include "platform/columnlist/ColumnListView.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/columnlist/CLVContainerView.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ControlLook.h"

#include <algorithm>

ColumnListView::ColumnListView(BRect frame, CLVContainerView** containerView, const char* name, uint32 resizingMode,
    uint32 flags, list_view_type type, bool hierarchical, bool horizontal, bool vertical, border_style border,
    const BFont* labelFont)
    : BView(frame.OffsetToCopy(0, 0), name, B_FOLLOW_ALL, flags), type(type), hierarchical(hierarchical)
{
    SetViewColor(ControlLook::FIELD);
    SetLowColor(ViewColor());
    // The container makes itself this list's container before it lays the list out.
    new CLVContainerView(frame, this, resizingMode, horizontal, vertical, border, labelFont);
    if (containerView)
        *containerView = container;
}

ColumnListView::~ColumnListView() = default;

bool ColumnListView::AddColumn(CLVColumn* column)
{
    if (column == nullptr || column->owner)
        return false;
    column->owner = this;
    displayOrder.push_back((int32)columns.size());
    columns.emplace_back(column);
    Invalidate();
    container->Header()->Invalidate();
    return true;
}

CLVColumn* ColumnListView::ColumnAt(int32 index) const
{
    return index >= 0 && index < CountColumns() ? columns[(size_t)index].get() : nullptr;
}

int32 ColumnListView::IndexOfColumn(const CLVColumn* column) const
{
    for (int32 i = 0; i < CountColumns(); i++)
        if (columns[(size_t)i].get() == column)
            return i;
    return -1;
}

bool ColumnListView::SetDisplayOrder(const int32* order)
{
    std::vector<int32> wanted(order, order + columns.size());
    std::vector<int32> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    for (int32 i = 0; i < CountColumns(); i++)
        if (sorted[(size_t)i] != i)
            return false;
    displayOrder = wanted;
    Invalidate();
    container->Header()->Invalidate();
    return true;
}

void ColumnListView::GetDisplayOrder(int32* order) const
{
    std::copy(displayOrder.begin(), displayOrder.end(), order);
}

int32 ColumnListView::ColumnAtDisplayPlace(int32 place) const
{
    return place >= 0 && place < CountColumns() ? displayOrder[(size_t)place] : -1;
}

BRect ColumnListView::ColumnFrame(int32 index) const
{
    float left = 0;
    BRect bounds = Bounds();
    for (int32 shown : displayOrder) {
        float width = columns[(size_t)shown]->Width();
        if (shown == index)
            return BRect(left, bounds.top, left + width - 1, bounds.bottom);
        left += width;
    }
    return BRect();
}

float ColumnListView::DataWidth() const
{
    float width = 0;
    for (auto& column : columns)
        width += column->Width();
    return width;
}

void ColumnListView::ColumnResized(CLVColumn* column, float oldWidth)
{
    int32 index = IndexOfColumn(column);
    // Every column right of this one moved, so everything from its left edge on is redrawn.
    BRect moved = Bounds();
    moved.left = ColumnFrame(index).left;
    Invalidate(moved);
    BRect labels = container->Header()->Bounds();
    labels.left = moved.left;
    container->Header()->Invalidate(labels);
    ClampScrolling();
    ColumnWidthChanged(index, column->Width());
}

void ColumnListView::AttachedToWindow()
{
    if (!Messenger().IsValid())
        SetTarget(Window());
    for (CLVListItem* item : fullList)
        UpdateItem(item);
    RebuildRows();
}

void ColumnListView::SetFont(const BFont* font, uint32 mask)
{
    BView::SetFont(font, mask);
    if (Window() == nullptr)
        return;
    for (CLVListItem* item : fullList)
        UpdateItem(item);
    RebuildRows();
}

void ColumnListView::UpdateItem(CLVListItem* item)
{
    BFont font;
    GetFont(&font);
    item->Update(this, &font);
}

void ColumnListView::FrameResized(float, float)
{
    ClampScrolling();
}

void ColumnListView::ScrollTo(BPoint where)
{
    BRect bounds = Bounds();
    where.x = std::max(0.0f, std::min(where.x, DataWidth() - bounds.Width() - 1));
    where.y = std::max(0.0f, std::min(where.y, DataHeight() - bounds.Height() - 1));
    BView::ScrollTo(where);
    container->Header()->ScrollTo(BPoint(where.x, 0));
    BScrollBar::TargetScrolled(this);
}

void ColumnListView::ClampScrolling()
{
    UpdateScrollBars();
    ScrollTo(Bounds().LeftTop());
}

void ColumnListView::UpdateScrollBars()
{
    BRect bounds = Bounds();
    float rowStep = CountItems() > 0 ? std::max(1.0f, ItemAt(0)->Height()) : 16;
    if (BScrollBar* bar = container->ScrollBar(B_VERTICAL)) {
        float visible = bounds.Height() + 1, total = DataHeight();
        bar->SetRange(0, std::max(0.0f, total - visible));
        bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1);
        bar->SetSteps(rowStep, std::max(rowStep, visible - rowStep));
    }
    if (BScrollBar* bar = container->ScrollBar(B_HORIZONTAL)) {
        float visible = bounds.Width() + 1, total = DataWidth();
        bar->SetRange(0, std::max(0.0f, total - visible));
        bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1);
        bar->SetSteps(rowStep, std::max(rowStep, visible - rowStep));
    }
}

void ColumnListView::MessageReceived(BMessage* message)
{
    BScrollBar* bar = container->ScrollBar(B_VERTICAL);
    if (message->what == B_MOUSE_WHEEL_CHANGED && bar)
        bar->MessageReceived(message);
    else
        BView::MessageReceived(message);
}

void ColumnListView::SetSelectionMessage(BMessage* message)
{
    selectionMessage.reset(message);
}

status_t ColumnListView::Invoke(BMessage* message)
{
    BMessage* model = message ? message : Message();
    if (model == nullptr)
        return B_BAD_VALUE;
    BMessage copy(*model);
    copy.AddInt64("when", system_time());
    copy.AddPointer("source", this);
    for (int32 n = 0, row; (row = CurrentSelection(n)) >= 0; n++)
        copy.AddInt32("index", row);
    return BInvoker::Invoke(&copy);
}

void ColumnListView::SelectionChanged()
{
    if (selectionMessage)
        Invoke(selectionMessage.get());
}

bool ColumnListView::ShowsFocus() const
{
    return IsFocus() && Window()->IsActive();
}

void ColumnListView::MakeFocus(bool focus)
{
    bool before = IsFocus();
    BView::MakeFocus(focus);
    if (IsFocus() != before)
        FocusLookChanged();
}

void ColumnListView::WindowActivated(bool active)
{
    if (IsFocus())
        FocusLookChanged();
}

void ColumnListView::FocusLookChanged()
{
    container->Invalidate();
    for (int32 n = 0, row; (row = CurrentSelection(n)) >= 0; n++)
        InvalidateItem(row);
}
