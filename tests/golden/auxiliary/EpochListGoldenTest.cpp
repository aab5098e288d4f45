#include "AuxiliaryGolden.h"

#include "Interface Widgets/EpochListItem.h"
#include "Interface Widgets/EpochListView.h"
#include "Interface Widgets/EpochWindow.h"
#include "app/SimApp.h"
#include "commands/UndoChain.h"
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/UnitTables.h"
#include "model/Uval.h"

namespace {

// A history with two branches: "Launch" forks into "Orbit" (two epochs on) and "Flyby",
// whose child inherits its name; the focus is on Orbit's second epoch.
class EpochListGolden : public AuxiliaryGolden {
protected:
    EpochListGolden()
        : portal(&chain, &container)
    {
        AbEpoch* launch = Add(&container, "Launch", 0);
        AbEpoch* orbit = Add(launch, "Orbit", 0.25);
        portal.SetEpochTo(Add(orbit, "Orbit, later", 1.5));
        AbEpoch* flyby = Add(launch, "Flyby", 0.75);
        Add(flyby, nullptr, 123456);
    }
    AbEpoch* Add(AbEpoch* parent, const char* name, double years)
    {
        auto* epoch = new Epoch;
        if (name)
            epoch->SetName(name);
        epoch->SetTime(years * TIME_UVAL_PREF);
        parent->AddChild(epoch);
        return epoch;
    }
    // Shows the list in a window of a fixed size, changes it and compares.
    void CheckList(const std::string& name, const std::function<void(EpochWindow*)>& change)
    {
        auto* window = new EpochWindow(nullptr, &portal, &app.Units());
        window->ResizeTo(280, 150);
        window->Changed(ALL_CHANGED);
        window->Show();
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        window->Lock();
        change(window);
        window->Unlock();
        CheckWindow(name, window);
    }

    SimApp app;
    UndoChain chain;
    Epoch container;
    EpochPortal portal;
};

TEST_F(EpochListGolden, Expanded)
{
    CheckList("epoch-list-expanded", [](EpochWindow* window) { window->List()->Select(1); });
}

TEST_F(EpochListGolden, Collapsed)
{
    CheckList("epoch-list-collapsed", [](EpochWindow* window) {
        EpochListView* list = window->List();
        list->Collapse(list->RowItem(3));
        list->Collapse(list->RowItem(1));
    });
}

TEST_F(EpochListGolden, WhileRunning)
{
    CheckList("epoch-list-running", [](EpochWindow* window) { window->List()->SetEnabled(false); });
}

} // namespace
