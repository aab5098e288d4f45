// Focus groups: which views a registered box brings into its group, and in what order,
// and how views are found in the groups.

#include "Interface Widgets/FocusRegistry.h"

#include "platform/interface/controls/Box.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The tests build small view trees, register their roots and ask the registry which group a view
// is in. This subclass notes the views in the order they are registered, so that the walk through
// the tree can be compared with an expected list. Groups are numbered from zero in the order of
// their Register calls, and a view may be in several. The registry is declared after the trees in
// the tests, so it is destroyed while their views still exist.
class OrderRecordingRegistry : public FocusRegistry {
public:
    std::vector<BView*> order;

protected:
    void RegisterOne(BView* view) override
    {
        order.push_back(view);
        // The base class does the actual grouping; without this call the order would be recorded
        // but lookups would find nothing.
        FocusRegistry::RegisterOne(view);
    }
};

// A box holding a text field and a unit menu field whose menu has two items with
// submenus of their own, as a number box with a nested menu would.
struct BoxTree {
    BoxTree()
        : box(new BBox(BRect(0, 0, 200, 60), "box"))
        , text(new BTextControl(BRect(4, 4, 100, 24), "text", "Label", "1", nullptr))
        , units(new BPopUpMenu("units"))
        , firstSub(new BMenu("first sub"))
        , secondSub(new BMenu("second sub"))
    {
        // A plain item has no submenu and so adds no view to the group. The two menus added after
        // it do.
        units->AddItem(new BMenuItem("Metres", nullptr));
        units->AddItem(firstSub);
        units->AddItem(secondSub);
        field = new BMenuField(BRect(110, 4, 190, 24), "field", nullptr, units);
        // The order of these two calls matters: children are registered in the order they were
        // added, and the expected list has the text field first.
        box->AddChild(text);
        box->AddChild(field);
    }
    // Deleting the box deletes its children, and the menu field takes its menus with it. The other
    // pointers are therefore borrowed and must not be deleted separately.
    ~BoxTree() { delete box; }

    BBox* box;
    BTextControl* text;
    BPopUpMenu* units;
    BMenu* firstSub;
    BMenu* secondSub;
    BMenuField* field;
};

TEST(FocusRegistryTest, AGroupIsTheTreeRootFirstThenChildrenThenSubmenusLastFirst)
{
    BoxTree tree;
    OrderRecordingRegistry registry;
    registry.Register(tree.box);

    // The menu field makes a menu bar of its own, with the given menu as the submenu of its single
    // item. These checks settle that shape before the expected list relies on it.
    BMenuBar* bar = tree.field->MenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->CountItems(), 1);
    ASSERT_EQ(bar->ItemAt(0)->Submenu(), tree.units);
    // A control comes before its inner view, so the text view follows the text control. Below the
    // field come its bar and then the unit menu, whose submenus are taken from the last to the
    // first.
    std::vector<BView*> expected
        = { tree.box, tree.text, tree.text->TextView(), tree.field, bar, tree.units, tree.secondSub, tree.firstSub };
    EXPECT_EQ(registry.order, expected);
    for (BView* view : expected) {
        EXPECT_EQ(registry.WhichGroup(view), 0) << view->Name();
        EXPECT_TRUE(registry.IsInGroup(0, view)) << view->Name();
    }
    EXPECT_EQ(registry.RootOfGroup(0), tree.box);
}

TEST(FocusRegistryTest, ViewsAreFoundInTheFirstGroupThatHoldsThem)
{
    BoxTree tree;
    // Has no parent and is not registered, so it can live on the stack and stands for a view that
    // no group holds.
    BView outside(BRect(0, 0, 10, 10), "outside", B_FOLLOW_NONE, 0);
    FocusRegistry registry;
    registry.Register(tree.box);
    // The text control is already in group 0 as part of the box; registering it again as a root
    // makes group 1 overlap it.
    registry.Register(tree.text);

    // The text view is in both groups, and the lookup reports the lower number.
    EXPECT_EQ(registry.WhichGroup(tree.text->TextView()), 0);
    EXPECT_TRUE(registry.IsInGroup(1, tree.text->TextView()));
    EXPECT_FALSE(registry.IsInGroup(1, tree.field));
    EXPECT_EQ(registry.RootOfGroup(1), tree.text);

    EXPECT_EQ(registry.WhichGroup(&outside), -1);
    EXPECT_EQ(registry.WhichGroup(nullptr), -1);
    EXPECT_FALSE(registry.IsInGroup(0, nullptr));
    // With two groups the valid numbers are 0 and 1, so -1 and 2 lie just outside either end.
    for (long bad : { -1L, 2L })
        EXPECT_EQ(registry.RootOfGroup(bad), nullptr);
    EXPECT_FALSE(registry.IsInGroup(2, tree.box));
}

TEST(FocusRegistryTest, ViewsAddedAfterRegistrationStayOutOfTheGroup)
{
    BoxTree tree;
    FocusRegistry registry;
    registry.Register(tree.box);
    auto* late = new BView(BRect(0, 0, 10, 10), "late", B_FOLLOW_NONE, 0);
    // The box owns the new view from here on. Membership was settled when the box was registered,
    // so a later child has to be registered separately to be found.
    tree.box->AddChild(late);
    EXPECT_EQ(registry.WhichGroup(late), -1);
}

TEST(FocusRegistryTest, TheGroupLeftIsTheOldFocussGroupUnlessTheNewFocusIsInItToo)
{
    BoxTree first, second;
    BView outside(BRect(0, 0, 10, 10), "outside", B_FOLLOW_NONE, 0);
    FocusRegistry registry;
    registry.Register(first.box);
    registry.Register(second.box);
    BView* field = first.text->TextView();

    struct Case {
        const char* what;
        BView* from;
        BView* to;
        BView* lost;
    };
    // The result is the root of the group that was left, or null when none was. The unit menu and
    // the menu bar belong to the same group as the text field, so opening the units while typing
    // does not count as leaving the box.
    for (Case c : {
             Case { "to a view outside every group", field, &outside, first.box },
             Case { "to no view", field, nullptr, first.box },
             Case { "to another group", field, second.text->TextView(), first.box },
             Case { "to the box's own unit menu", field, first.units, nullptr },
             Case { "to the box's own menu field", field, first.field->MenuBar(), nullptr },
             Case { "from outside every group", &outside, field, nullptr },
             Case { "from no view", nullptr, field, nullptr },
             Case { "to the same view", field, field, nullptr },
         })
        EXPECT_EQ(registry.LostGroupRoot(c.from, c.to), c.lost) << c.what;
}

} // namespace
