#include "ListsWindow.h"

#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/ColumnListView.h"

namespace {

struct Row {
    const char* name;
    const char* time;
    uint32 level;
    bool branch;
};

// A history that forks twice, as an epoch list shows one.
const Row ROWS[] = {
    {"Genesis", "0.0000 yr", 0, false},
    {"Before the encounter", "1.5000 yr", 0, true},
    {"Close pass", "2.2500 yr", 1, false},
    {"Escape", "9.7500 yr", 1, false},
    {"Another try", "1.5000 yr", 0, true},
    {"Capture", "3.1250 yr", 1, false},
    {"Long run", "1.2346e5 yr", 1, false},
};

} // namespace

ListsWindow::ListsWindow() : BWindow(BRect(720, 60, 1119, 379), "Lists", B_TITLED_WINDOW, 0)
{
    CLVContainerView* container = nullptr;
    list = new ColumnListView(BRect(10, 10, 289, 309), &container, "epochs", B_FOLLOW_ALL,
        B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, false, true, B_FANCY_BORDER);
    list->AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE));
    list->AddColumn(new CLVColumn("Name", 150, 0, 40));
    list->AddColumn(new CLVColumn("Time", 90, CLV_RIGHT_JUSTIFIED, 40));
    for (const Row& row : ROWS) {
        items.push_back(std::make_unique<CLVEasyItem>(row.level, row.branch, true));
        items.back()->SetColumnContent(1, row.name);
        items.back()->SetColumnContent(2, row.time);
        list->AddItem(items.back().get());
    }
    AddChild(container);
    SetSizeLimits(200, 4000, 150, 4000);
}

ListsWindow::~ListsWindow()
{
    // The rows are deleted before the list that shows them.
    list->MakeEmpty();
}
