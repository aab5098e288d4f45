// Golden images of the column list (a hierarchy expanded and collapsed, a selected row and
// a resized column) and of the file panel in its two modes.

#include "GoldenFixture.h"

#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/CLVEasyItem.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/filepanel/FilePanel.h"
#include "platform/storage/Path.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

using namespace golden;

namespace {

// The list is handed raw pointers, while items owns the rows and keeps them alive until the
// fixture is destroyed. A scene runs Build first and its own change second, so a change may rely
// on list and items being filled.
class ListScene : public Golden {
protected:
    // A list filling the window: the expander, "Name" and a right-justified "Size".
    void Build(BWindow* window)
    {
        // The list's constructor fills this in. The container goes into the window in place of the
        // list, which it wraps.
        CLVContainerView* container = nullptr;
        list = new ColumnListView(window->Bounds().InsetByCopy(4, 4), &container, "list", B_FOLLOW_ALL,
            B_WILL_DRAW | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, false, true, B_FANCY_BORDER);
        // The order of these calls fixes the column indexes: the expander is 0, "Name" is 1 and
        // "Size" is 2. SetColumnContent below and ColumnAt in the tests count on it.
        list->AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE));
        list->AddColumn(new CLVColumn("Name", 120, 0, 30));
        list->AddColumn(new CLVColumn("Size", 70, CLV_RIGHT_JUSTIFIED, 30));
        // A row of level 1 belongs to the nearest row above it with super set. The tests address
        // rows by their place here: "Inner planets" is 1 and "Venus" is 3, so inserting a row
        // changes what they act on.
        const struct {
            const char* name;
            const char* size;
            uint32 level;
            bool super;
        } rows[] = { { "Genesis", "12 KB", 0, false }, { "Inner planets", "3 KB", 0, true },
            { "Mercury", "1 KB", 1, false }, { "Venus", "1 KB", 1, false }, { "Outer planets", "9 KB", 0, true },
            { "Jupiter", "4 KB", 1, false }, { "A moon with a very long name", "2 KB", 1, false } };
        for (auto& row : rows) {
            // The last argument makes the row start expanded, so the expanded scene needs no
            // change at all.
            items.push_back(std::make_unique<CLVEasyItem>(row.level, row.super, true));
            items.back()->SetColumnContent(1, row.name);
            items.back()->SetColumnContent(2, row.size);
            list->AddItem(items.back().get());
        }
        window->AddChild(container);
    }
    void Scene(const char* name, const std::function<void()>& change)
    {
        // The drawing callback is empty because the child views make up the whole picture. The
        // change runs in the same callback as Build, so its lambda reads list only once that is
        // set.
        Check(
            name, [](BView*) {},
            [&](BWindow* window, BView*) {
                Build(window);
                change();
            });
    }

    ColumnListView* list = nullptr;
    std::vector<std::unique_ptr<CLVEasyItem>> items;
};

TEST_F(ListScene, Expanded)
{
    Scene("list_expanded", [] {});
}

TEST_F(ListScene, Collapsed)
{
    // Folds "Inner planets", hiding "Mercury" and "Venus" and leaving five of the seven rows;
    // "Outer planets" stays open beside it for contrast.
    Scene("list_collapsed", [this] { list->Collapse(items[1].get()); });
}

TEST_F(ListScene, Selected)
{
    Scene("list_selected", [this] {
        // With every row expanded, index 3 is "Venus", a child row, so the highlight is pictured
        // on an indented line.
        list->Select(3);
        list->MakeFocus(true);
    });
}

TEST_F(ListScene, ResizedColumn)
{
    // Narrows "Name" from 120 to 80, which leaves the long moon name less room than in the other
    // scenes.
    Scene("list_resized_column", [this] { list->ColumnAt(1)->SetWidth(80); });
}

} // namespace

namespace {

// A folder of fixed names, sizes and times, shown in the same time zone everywhere.
class PanelScene : public Golden {
protected:
    PanelScene()
    {
        // The first file's time is 22:13:20 in UTC, so a zone two hours east would show the next
        // day and change the image. tzset makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        std::filesystem::create_directories(root / "Simulations/Archive");
        const struct {
            const char* name;
            size_t size;
            time_t when;
        } files[] = { { "Apollo.orv", 2048, 1700000000 }, { "Binary star.orv", 5, 1700086400 },
            { "notes.txt", 120, 1600000000 }, { ".hidden", 1, 1600000000 } };
        for (auto& file : files) {
            // Writing a file updates its modification time, so the fixed time has to be set after
            // the contents.
            root.Write("Simulations/" + std::string(file.name), std::string(file.size, 'x'));
            SetTime(root / ("Simulations/" + std::string(file.name)), file.when);
        }
        SetTime(root / "Simulations/Archive", 1690000000);
    }
    static void SetTime(const std::string& path, time_t when)
    {
        // The first entry is the access time and the second the modification time, both on a whole
        // second.
        struct timespec times[2] = { { when, 0 }, { when, 0 } };
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    // Shows a panel on the folder; then changes it as the scene wants, with its window locked.
    void Shoot(const char* name, file_panel_mode mode, const std::function<void(BWindow*)>& change)
    {
        entry_ref folder;
        BPath((root / "Simulations").c_str()).GetRef(&folder);
        BFilePanel panel(mode, nullptr, &folder);
        panel.SetSaveText("Orbit.orv");
        panel.Show();
        // Once shown, the window runs on its own thread, so its views are changed under its lock.
        // The lock is released before WaitIdle, because the window needs it to handle what is
        // pending.
        panel.Window()->Lock();
        change(panel.Window());
        panel.Window()->Unlock();
        ASSERT_TRUE(InputRobot::WaitIdle(panel.Window()));
        std::vector<uint32> pixels;
        int32 width = 0, height = 0;
        ASSERT_TRUE(server.WindowPixels(panel.Window()->ServerId(), &pixels, &width, &height));
        Compare(name, pixels, width, height);
    }

    TempFolder root;
};

TEST_F(PanelScene, OpenPanel)
{
    // The cast relies on the view named "entries" being a column list. Index 1 is its second row.
    Shoot("file_panel_open", B_OPEN_PANEL,
        [](BWindow* window) { static_cast<ColumnListView*>(window->FindView("entries"))->Select(1); });
}

TEST_F(PanelScene, SavePanel)
{
    Shoot("file_panel_save", B_SAVE_PANEL, [](BWindow*) {});
}

} // namespace
