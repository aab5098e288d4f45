// Golden images of the column list: a hierarchy expanded and collapsed, a selected row and
// a resized column.

#include "GoldenFixture.h"

#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/CLVEasyItem.h"
#include "platform/columnlist/ColumnListView.h"

#include <memory>
#include <vector>

using namespace golden;

namespace {

class ListScene : public Golden {
protected:
    // A list filling the window: the expander, "Name" and a right-justified "Size".
    void Build(BWindow* window)
    {
        CLVContainerView* container = nullptr;
        list = new ColumnListView(window->Bounds().InsetByCopy(4, 4), &container, "list", B_FOLLOW_ALL,
            B_WILL_DRAW | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, false, true, B_FANCY_BORDER);
        list->AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE));
        list->AddColumn(new CLVColumn("Name", 120, 0, 30));
        list->AddColumn(new CLVColumn("Size", 70, CLV_RIGHT_JUSTIFIED, 30));
        const struct {
            const char* name;
            const char* size;
            uint32 level;
            bool super;
        } rows[] = {{"Genesis", "12 KB", 0, false}, {"Inner planets", "3 KB", 0, true}, {"Mercury", "1 KB", 1, false},
            {"Venus", "1 KB", 1, false}, {"Outer planets", "9 KB", 0, true}, {"Jupiter", "4 KB", 1, false},
            {"A moon with a very long name", "2 KB", 1, false}};
        for (auto& row : rows) {
            items.push_back(std::make_unique<CLVEasyItem>(row.level, row.super, true));
            items.back()->SetColumnContent(1, row.name);
            items.back()->SetColumnContent(2, row.size);
            list->AddItem(items.back().get());
        }
        window->AddChild(container);
    }
    void Scene(const char* name, const std::function<void()>& change)
    {
        Check(name, [](BView*) {}, [&](BWindow* window, BView*) {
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
    Scene("list_collapsed", [this] { list->Collapse(items[1].get()); });
}

TEST_F(ListScene, Selected)
{
    Scene("list_selected", [this] {
        list->Select(3);
        list->MakeFocus(true);
    });
}

TEST_F(ListScene, ResizedColumn)
{
    Scene("list_resized_column", [this] { list->ColumnAt(1)->SetWidth(80); });
}

} // namespace
