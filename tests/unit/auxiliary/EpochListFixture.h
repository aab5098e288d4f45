#pragma once

// An epoch list window on a headless server, over a simulation's epoch tree with its
// portal and undo chain. The window's owner stands in for the simulation window: it
// answers 'edep' by making the row's epoch the focus epoch, as one undo step.

#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/EpochListItem.h"
#include "Interface Widgets/EpochListView.h"
#include "Interface Widgets/EpochWindow.h"
#include "app/SimApp.h"
#include "commands/LockingCommand.h"
#include "commands/SetEpochToCommand.h"
#include "commands/UndoChain.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/NumberText.h"
#include "model/UnitTables.h"
#include "model/Uval.h"
#include "platform/app/Looper.h"
#include "platform/kernel/OS.h"

#include <atomic>
#include <string>
#include <vector>

class Chooser : public BLooper {
public:
    explicit Chooser(EpochPortal* portal)
        : BLooper("chooser")
        , portal(portal)
    {
        Run();
    }
    void MessageReceived(BMessage* message) override
    {
        int32 index;
        if (message->what != EpochListView::EDIT_EPOCH || message->FindInt32("index", &index) != B_OK)
            return;
        AbEpoch* epoch = nullptr;
        window->Lock();
        if (EpochListItem* item = window->ItemAt(index))
            epoch = item->GetEpoch();
        window->Unlock();
        if (epoch)
            LockingCommand::Run(std::make_unique<SetEpochToCommand>(portal, epoch), portal, true);
        answered++;
    }

    EpochPortal* portal;
    EpochWindow* window = nullptr;
    std::atomic<int> answered = 0;
};

struct Row {
    std::string name;
    uint32 level;
    bool super;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name << "@" << row.level << (row.super ? "+" : "");
}

class EpochListTest : public WindowTest {
protected:
    EpochListTest()
        : portal(&chain, &container)
    {
        container.SetName("Root Epoch");
        oldHook = set_debugger_hook([](const std::string& report) { ADD_FAILURE() << report; });
    }
    ~EpochListTest() override
    {
        if (window) {
            window->Lock();
            window->Quit();
        }
        chooser->Lock();
        chooser->Quit();
        set_debugger_hook(oldHook);
    }

    // An epoch under parent; without a name it inherits its parent's.
    AbEpoch* Add(AbEpoch* parent, const char* name = nullptr, double years = 0)
    {
        auto* epoch = new Epoch;
        if (name)
            epoch->SetName(name);
        epoch->SetTime(years * TIME_UVAL_PREF);
        parent->AddChild(epoch);
        return epoch;
    }
    // The only top-level epoch P, with the branches Q and S, each with one child.
    void MakeFork()
    {
        P = Add(&container, "P");
        Q = Add(P, "Q");
        Qc = Add(Q, "Qc");
        S = Add(P, "S");
        Sc = Add(S);
        portal.SetEpochTo(P);
    }
    template <typename W = EpochWindow>
    W* OpenList()
    {
        auto* made = new W(chooser, &portal, &app.Units());
        window = made;
        chooser->window = window;
        list = window->List();
        window->Changed(ALL_CHANGED);
        return Open(made);
    }
    // Runs a command as the simulation would and waits until the list has followed.
    void Run(std::unique_ptr<LCommand> command)
    {
        LockingCommand::Run(std::move(command), &portal, true);
        Settle();
    }
    void Settle() { InputRobot::WaitIdle(window); }
    void Undo()
    {
        chain.Undo();
        Settle();
    }
    void Redo()
    {
        chain.Redo();
        Settle();
    }

    std::vector<Row> Rows()
    {
        window->Lock();
        std::vector<Row> rows;
        for (int32 i = 0; i < list->CountItems(); i++) {
            EpochListItem* item = list->RowItem(i);
            rows.push_back({ item->Name().String(), item->OutlineLevel(), item->IsSuperItem() });
        }
        window->Unlock();
        return rows;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const Row& row : Rows())
            names.push_back(row.name);
        return names;
    }
    // The row that shows the star, or -1.
    int32 CurrentRow()
    {
        window->Lock();
        int32 found = -1;
        for (int32 i = 0; i < list->CountItems(); i++)
            if (list->RowItem(i)->Current())
                found = found < 0 ? i : -2;
        window->Unlock();
        return found;
    }
    EpochListItem* Item(int32 row)
    {
        window->Lock();
        EpochListItem* item = list->RowItem(row);
        window->Unlock();
        return item;
    }
    // A point of a row in a column, a little in from the column's left edge.
    BPoint At(int32 row, int32 column, float in = 12)
    {
        window->Lock();
        BRect frame = list->ItemFrame(row);
        BRect cell = list->ColumnFrame(column);
        window->Unlock();
        return BPoint(cell.left + in, (frame.top + frame.bottom) / 2);
    }
    void DoubleClick(BPoint where)
    {
        BPoint screen = InputRobot::ScreenPoint(list, where);
        server.MouseMove(screen);
        server.MouseDown(screen);
        server.MouseUp(screen);
        server.MouseDown(screen);
        server.MouseUp(screen);
        server.AdvanceClock(1000000);
        Settle();
    }
    bool Editing()
    {
        window->Lock();
        bool editing = list->Editing();
        window->Unlock();
        return editing;
    }
    // Clicks a row's name and waits for the editor to open over it.
    bool StartRename(int32 row)
    {
        robot.Click(list, At(row, EpochListItem::NAME_COLUMN));
        return SpinUntil([&] { return Editing(); });
    }

    SimApp app;
    UndoChain chain;
    Epoch container;
    EpochPortal portal;
    Chooser* chooser = new Chooser(&portal);
    EpochWindow* window = nullptr;
    EpochListView* list = nullptr;
    AbEpoch *P = nullptr, *Q = nullptr, *Qc = nullptr, *S = nullptr, *Sc = nullptr;
    debugger_hook oldHook;
};
