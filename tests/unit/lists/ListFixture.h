#pragma once

// A window holding a hierarchical column list, on a headless server with an input robot.
// The list's messages go to a recorder, so that tests can see what it sent.

#include "Recorder.h"

#include "unit/interface/WindowFixture.h"

#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/CLVEasyItem.h"
#include "platform/columnlist/ColumnListView.h"
#include "support/Locked.h"

#include <memory>

class WidthLog : public ColumnListView {
public:
    using ColumnListView::ColumnListView;
    void ColumnWidthChanged(int32 column, float width) override { changes.emplace_back(column, width); }
    std::vector<std::pair<int32, float>> changes;
};

class ListTest : public WindowTest {
protected:
    // Columns: 0 the expander, 1 "Name" (at least 40 wide), 2 "Time".
    WidthLog* MakeList(list_view_type type = B_SINGLE_SELECTION_LIST, bool horizontal = false)
    {
        window = new BWindow(BRect(50, 50, 349, 249), "Lists", B_TITLED_WINDOW, 0);
        CLVContainerView* container = nullptr;
        list = new WidthLog(window->Bounds(), &container, "list", B_FOLLOW_ALL,
            B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, type, true, horizontal, true, B_NO_BORDER);
        list->AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE));
        list->AddColumn(new CLVColumn("Name", 120, 0, 40));
        list->AddColumn(new CLVColumn("Time", 80, 0, 40));
        list->SetInvocationMessage(new BMessage('invk'));
        list->SetSelectionMessage(new BMessage('slct'));
        list->SetTarget(BMessenger(recorder));
        window->AddChild(container);
        return list;
    }
    // The rows of a small fork: P; Q (a branch) with its child Qc; S (a branch) with its
    // child Sc, and Sc's child Scc inside the same branch.
    void AddFork()
    {
        Add("P", 0, false);
        Add("Q", 0, true);
        Add("Qc", 1, false);
        Add("S", 0, true);
        Add("Sc", 1, false);
        Add("Scc", 1, false);
    }
    CLVEasyItem* Add(const char* name, uint32 level, bool super, bool expanded = true)
    {
        items.push_back(std::make_unique<CLVEasyItem>(level, super, expanded));
        items.back()->SetColumnContent(1, name);
        list->AddItem(items.back().get());
        return items.back().get();
    }
    std::vector<std::string> Rows()
    {
        LooperLock hold(window);
        std::vector<std::string> names;
        for (int32 i = 0; i < list->CountItems(); i++)
            names.push_back(static_cast<CLVEasyItem*>(list->ItemAt(i))->GetColumnContent(1));
        return names;
    }
    // A point in the middle of a row, in the name column.
    BPoint RowPoint(int32 row)
    {
        LooperLock hold(window);
        BRect frame = list->ItemFrame(row);
        return BPoint(60, (frame.top + frame.bottom) / 2);
    }
    BPoint LatchPoint(int32 row) { return BPoint(8, RowPoint(row).y); }
    std::vector<int32> Indices(const BMessage& message)
    {
        std::vector<int32> found;
        int32 index;
        for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
            found.push_back(index);
        return found;
    }
    // What the list sent of a kind since the last look, once the window is idle.
    std::vector<BMessage> Sent(uint32 what)
    {
        InputRobot::WaitIdle(window);
        std::vector<BMessage> found;
        for (BMessage& message : recorder->Drain())
            if (message.what == what)
                found.push_back(message);
        return found;
    }
    void TearDown() override
    {
        if (window)
            Close(window);
        recorder->Lock();
        recorder->Quit();
    }

    BWindow* window = nullptr;
    Recorder* recorder = new Recorder();
    WidthLog* list = nullptr;
    std::vector<std::unique_ptr<CLVEasyItem>> items;
};
