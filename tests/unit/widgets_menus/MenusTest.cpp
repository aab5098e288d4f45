/*
 * Tests the menu items, menus and menu fields, first as objects alone and then in a live window.
 * The archive tests send objects through a BMessage and back, or feed in archives with missing,
 * absurd or deeply nested contents, and expect a usable object with defaults in place of the bad
 * values. The window tests open menus with the robot, read positions under the lock of the window
 * concerned, and check the label shown, the message sent and where a pop-up opens. Commands made
 * by an integer item are counted by a small factory defined here.
 */
#include "unit/textmenus/TextMenusFixture.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/AbbreviatedMenuItem.h"
#include "Interface Widgets/BitmapMenuItem.h"
#include "Interface Widgets/BodyMenuItem.h"
#include "Interface Widgets/IntMenuItem.h"
#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyMenuField.h"
#include "Interface Widgets/MyMenuItem.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "Interface Widgets/UnitMenu.h"
#include "Interface Widgets/UnitMenuItem.h"
#include "commands/LCommand.h"
#include "model/Body.h"
#include "platform/app/Looper.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuFieldBar.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The status of the find is dropped and the result starts at 0, so expecting a nonzero number also
// proves that the field is present.
int32 Int32(const BMessage* m, const char* name)
{
    int32 v = 0;
    m->FindInt32(name, &v);
    return v;
}
double Double(const BMessage& m, const char* name)
{
    double v = 0;
    m.FindDouble(name, &v);
    return v;
}
std::string String(const BMessage* m, const char* name)
{
    const char* v = "";
    m->FindString(name, &v);
    return v;
}

template <typename T>
std::unique_ptr<T> RoundTrip(const BArchivable& object)
{
    BMessage archive;
    // EXPECT is used because an ASSERT cannot return from a function with a result. The archive is
    // deep, so submenus and messages go along. If another class comes back, the cast yields null,
    // which callers must test before use; otherwise the caller owns the new object.
    EXPECT_EQ(object.Archive(&archive, true), B_OK);
    EXPECT_EQ(archive.what, (uint32)'ARCV');
    return std::unique_ptr<T>(dynamic_cast<T*>(instantiate_object(&archive)));
}

UnitMenu* DistanceMenu()
{
    auto* menu = new UnitMenu(UnitMenu::NAME);
    menu->AddItem(new UnitMenuItem("Meters", "m", 1.0, new BMessage('unit')));
    menu->AddItem(new UnitMenuItem("Kilometers", "km", 1000.0, new BMessage('unit')));
    menu->AddItem(new UnitMenuItem("Astronomical Units", "AU", 1.4959787066e11, new BMessage('unit')));
    return menu;
}

TEST(MenuArchives, EveryClassComesBackWithItsOwnFields)
{
    auto* message = new BMessage('tgps');
    message->AddInt32("order", 3);
    auto item = RoundTrip<MyMenuItem>(MyMenuItem("Go", message, 'G'));
    ASSERT_TRUE(item && item->Message());
    EXPECT_EQ(item->Message()->what, (uint32)'tgps');
    EXPECT_EQ(Int32(item->Message(), "order"), 3);

    MyMenu simulation("Simulation");
    simulation.AddItem('tgps', "Go", nullptr, 'G');
    // An item with no label must survive as well: the rebuilt menu is expected to hold two items,
    // not just the labelled one.
    simulation.AddItem('sanm', nullptr, nullptr, 0);
    auto menuBack = RoundTrip<MyMenu>(simulation);
    ASSERT_TRUE(menuBack);
    ASSERT_EQ(menuBack->CountItems(), 2);
    auto* go = dynamic_cast<MyMenuItem*>(menuBack->ItemAt(0));
    ASSERT_TRUE(go && go->Message());
    EXPECT_EQ(go->Message()->what, (uint32)'tgps');
    EXPECT_EQ(go->Shortcut(), 'G');

    MyPopUpMenu popUp("pop");
    popUp.SetPopUpAlignment(B_ALIGN_RIGHT);
    auto popUpBack = RoundTrip<MyPopUpMenu>(popUp);
    ASSERT_TRUE(popUpBack);
    EXPECT_EQ(popUpBack->PopUpAlignment(), B_ALIGN_RIGHT);

    auto unit = RoundTrip<UnitMenuItem>(UnitMenuItem("Kilometers", "km", 1000.0, new BMessage('unit')));
    ASSERT_TRUE(unit && unit->Message());
    EXPECT_EQ(unit->Uval(), 1000.0);
    EXPECT_STREQ(unit->Abbreviation(), "km");
    // The message was created empty; the item itself adds its abbreviation and its size, so
    // whoever receives the message can read the unit without finding the item.
    EXPECT_EQ(String(unit->Message(), "abbrev"), "km");
    EXPECT_EQ(Double(*unit->Message(), "Units Pref"), 1000.0);

    AbbreviatedMenuField field(
        "Unit menu field", "", DistanceMenu(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE, B_ALIGN_RIGHT);
    auto fieldBack = RoundTrip<AbbreviatedMenuField>(field);
    ASSERT_TRUE(fieldBack);
    alignment label, bar;
    fieldBack->GetAlignment(&label, &bar);
    EXPECT_EQ(bar, B_ALIGN_RIGHT);
    EXPECT_EQ(fieldBack->SpaceBetween(), field.SpaceBetween());
    auto* menu = dynamic_cast<UnitMenu*>(fieldBack->Menu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CountItems(), 3);
    EXPECT_EQ(menu->Uval(), 1.0) << "a radio menu marks its first item when its field is arranged";

    auto* icon = new BBitmap(BRect(0, 0, 15, 15), B_CMAP8);
    // One byte per pixel, all set to 7, so that byte 100 of the rebuilt bitmap shows that the
    // pixels came back and not just the bounds and color space.
    std::memset(icon->Bits(), 7, (size_t)icon->BitsLength());
    auto bitmapItem = RoundTrip<BitmapMenuItem>(BitmapMenuItem(icon, new BMenu("Orvane")));
    ASSERT_TRUE(bitmapItem && bitmapItem->Submenu());
    EXPECT_EQ(static_cast<const uint8*>(bitmapItem->Bitmap()->Bits())[100], 7);
}

TEST(MenuArchives, MissingOrDamagedFieldsGiveTheDefaults)
{
    BMessage item('ARCV');
    item.AddString("_label", "Kilometers");
    // A size must be positive to divide by, so -5 is replaced by 1.0. The abbreviation is 500
    // letters and a byte that is not valid UTF-8, and must be cut to exactly the maximum length.
    item.AddDouble("uval", -5);
    item.AddString("abbrev", std::string(500, 'k').append("\xff").c_str());
    // The base class is named first and the item's own class last; the cast below succeeds only if
    // the derived class is the one built.
    item.AddString("class", "AbbreviatedMenuItem");
    item.AddString("class", "UnitMenuItem");
    std::unique_ptr<UnitMenuItem> unit(dynamic_cast<UnitMenuItem*>(instantiate_object(&item)));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Uval(), 1.0);
    EXPECT_EQ(std::strlen(unit->Abbreviation()), (size_t)AbbreviatedMenuItem::MAX_ABBREVIATION_BYTES);

    BMessage bare('ARCV');
    bare.AddString("_label", "Meters");
    bare.AddString("class", "AbbreviatedMenuItem");
    std::unique_ptr<AbbreviatedMenuItem> abbreviated(dynamic_cast<AbbreviatedMenuItem*>(instantiate_object(&bare)));
    ASSERT_TRUE(abbreviated);
    // With no abbreviation in the archive, the first character of the label "Meters" stands in for
    // it.
    EXPECT_STREQ(abbreviated->Abbreviation(), "M");

    BMessage field('ARCV');
    // Neither value can be used as it stands: the gap would push the bar far out of view and 77 is
    // no alignment. The first must come back as at most 100, the second as left.
    field.AddFloat("space between", 1e30f);
    field.AddInt32("MB align", 77);
    field.AddString("class", "MyMenuField");
    field.AddString("class", "AbbreviatedMenuField");
    std::unique_ptr<AbbreviatedMenuField> back(dynamic_cast<AbbreviatedMenuField*>(instantiate_object(&field)));
    ASSERT_TRUE(back);
    alignment label, bar;
    back->GetAlignment(&label, &bar);
    EXPECT_EQ(bar, B_ALIGN_LEFT);
    EXPECT_LE(back->SpaceBetween(), 100);

    BMessage icon('ARCV');
    // With no bitmap in the archive the item still gets one, 16 by 16 pixels, so code that uses
    // Bitmap() need not handle null.
    icon.AddString("class", "BitmapMenuItem");
    std::unique_ptr<BitmapMenuItem> bitmapItem(dynamic_cast<BitmapMenuItem*>(instantiate_object(&icon)));
    ASSERT_TRUE(bitmapItem);
    EXPECT_EQ(bitmapItem->Bitmap()->Bounds(), BRect(0, 0, 15, 15));
    EXPECT_EQ(bitmapItem->Bitmap()->ColorSpace(), B_CMAP8);

    // A class name that is not its own is refused.
    BMessage other('ARCV');
    other.AddString("class", "BMenuItem");
    EXPECT_EQ(UnitMenuItem::Instantiate(&other), nullptr);
}

TEST(AbbreviatedMenuItems, TheFirstCharacterNeverReadsPastTheLabel)
{
    struct Case {
        const char* label;
        const char* first;
    };
    // In UTF-8 the lead byte announces the length: 0xc3 two bytes, 0xe2 three, 0xf0 four. Where
    // the label ends sooner, only the bytes present are returned. 0x82 can only continue a
    // character, so a label that starts with it gives an empty string, as do an empty label and a
    // null one.
    const Case cases[] = {
        { "Kilometers", "K" },
        { "\xc3\xa9toiles", "\xc3\xa9" },
        { "\xe2\x82\xac", "\xe2\x82\xac" },
        { "\xe2\x82", "\xe2\x82" }, // cut short: only what is there
        { "\xf0", "\xf0" },
        { "\x82\x82", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(first_character(c.label).String(), c.first) << c.label;
    EXPECT_STREQ(first_character(nullptr).String(), "");
}

TEST(UnitMenus, TheChosenUnitIsTheExactOneOrTheNearestByRatio)
{
    std::unique_ptr<UnitMenu> menu(DistanceMenu());
    EXPECT_EQ(menu->Uval(), 1.0);
    struct Case {
        double asked;
        double marked;
    };
    // Nearness is by ratio, not by difference: 20000 is 20 times a kilometer but millions of times
    // smaller than an astronomical unit, so kilometers win. A size beyond the largest unit, such
    // as 1e20, takes the largest.
    const Case cases[] = {
        { 1000.0, 1000.0 },
        { 1.4959787066e11, 1.4959787066e11 },
        { 20.0, 1.0 }, // 20 against 50: metres are nearer than kilometres
        { 20000.0, 1000.0 },
        { 1e20, 1.4959787066e11 },
        { -1.0, 1e20 }, // ignored: the last choice stays
        { 0.0, 1e20 },
    };
    double previous = 1.0;
    for (const Case& c : cases) {
        menu->SetUval(c.asked);
        // In the second column 1e20 is no unit but a mark for "unchanged". The rows therefore
        // depend on their order: the last two expect the astronomical unit chosen by the row
        // before them.
        double expected = c.marked == 1e20 ? previous : c.marked;
        EXPECT_EQ(menu->Uval(), expected) << c.asked;
        previous = menu->Uval();
    }
}

class FieldTest : public WindowTest {
protected:
    void SetUp() override
    {
        window = new RecordingWindow(BRect(50, 50, 449, 249));
        field = new AbbreviatedMenuField("Unit menu field", "", DistanceMenu(), B_FOLLOW_LEFT | B_FOLLOW_TOP,
            B_WILL_DRAW | B_NAVIGABLE, B_ALIGN_RIGHT);
        field->MoveTo(20, 20);
        window->AddChild(field);
        Open(window);
    }
    void TearDown() override { Close(window); }

    RecordingWindow* window = nullptr;
    AbbreviatedMenuField* field = nullptr;
};

TEST_F(FieldTest, ChoosingAUnitShowsItsAbbreviationWithTheBarAtItsAlignment)
{
    Locked(window, [&] {
        // Without a target set here the items' messages might not reach this window, and the check
        // of the last message received below depends on them.
        field->SetTargetForItems(window);
        field->Menu()->ItemAt(1)->SetMarked(true);
    });
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    auto [label, barRight, fieldRight] = Locked(window, [&] {
        return std::tuple(
            std::string(field->MenuBar()->ItemAt(0)->Label()), field->MenuBar()->Frame().right, field->Bounds().right);
    });
    EXPECT_EQ(label, "km");
    EXPECT_FLOAT_EQ(barRight, fieldRight - MenuFieldBar::INSET);

    // Choosing from the open menu sends the unit's message with its size.
    BPoint barPoint = Locked(window, [&] { return field->MenuBar()->Frame().LeftTop() + BPoint(4, 4); });
    robot.Click(field, barPoint);
    BWindow* menuWindow = Locked(window, [&] { return field->Menu()->Window(); });
    ASSERT_NE(menuWindow, nullptr);
    // The frame is read under the menu window's own lock and the lambda unlocks before it returns,
    // so the robot's click finds the window free. If the lock fails, the lambda is not run and a
    // default point is used.
    BPoint auPoint = menuWindow->Lock() ? [&] {
        BPoint p = field->Menu()->ItemAt(2)->Frame().LeftTop() + BPoint(5, 4);
        menuWindow->Unlock();
        return p;
    }()
                                        : BPoint();
    robot.Click(field->Menu(), auPoint);
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    auto messages = window->Messages();
    // Stops the test here if nothing arrived, since back() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().what, (uint32)'unit');
    EXPECT_EQ(Double(messages.back(), "Units Pref"), 1.4959787066e11);
    EXPECT_EQ(Locked(window, [&] { return std::string(field->MenuBar()->ItemAt(0)->Label()); }), "AU");
}

// A factory for one integer that counts the commands it made.
class OrderFactory : public CommandFactory<long> {
public:
    // A command that lives on the heap and deletes itself at the end of Execute, so the caller
    // must not touch it afterwards. It writes through a plain pointer, so the factory has to
    // outlive it.
    struct Set : LCommand {
        OrderFactory* f;
        long v;
        Set(OrderFactory* f, long v)
            : f(f)
            , v(v)
        {
        }
        void Execute() override
        {
            f->value = v;
            f->executed++;
            delete this;
        }
        void Undo() override { }
    };
    // Null means that there is nothing to do; callers must check for it before they execute.
    LCommand* GetCommand(long v, bool) override { return v == value ? nullptr : new Set(this, v); }
    // The first number is ignored: whether a command is needed is judged against the current value
    // alone.
    LCommand* GetCommand(long, long v, bool u) override { return GetCommand(v, u); }
    long GetValue() const override { return value; }
    std::unique_ptr<CommandFactory<long>> Copy() const override { return nullptr; }
    // Differs from the 3 that the test's item sets, so that the first Invoke is a real change.
    long value = 4;
    int executed = 0;
};

TEST_F(FieldTest, AnIntegerItemSetsItsValueThroughItsFactory)
{
    auto* factory = new OrderFactory();
    IntMenuItem item("3", factory, 3, new BMessage('ordr'));
    item.SetTarget(window);
    EXPECT_EQ(item.Invoke(), B_OK);
    EXPECT_EQ(factory->value, 3);
    // The first Invoke took the value from 4 to 3 and the count to 1. Now GetCommand(3) finds the
    // value already 3 and returns null, so nothing is executed and the count stays.
    item.Invoke();
    EXPECT_EQ(factory->executed, 1) << "the same value makes no command";
}

} // namespace

namespace {

class PopUpTest : public WindowTest {
protected:
    void SetUp() override
    {
        window = new RecordingWindow(BRect(50, 50, 449, 249));
        menu = new MyPopUpMenu("order");
        for (const char* label : { "2", "3", "Fourth order" })
            menu->AddItem('ordr', label, nullptr, 0);
        // The pop-up is placed by its marked item, so one is marked before the menu opens;
        // FindMarked in MarkedRightEnd relies on it too.
        menu->ItemAt(1)->SetMarked(true);
        menu->SetPopUpAlignment(B_ALIGN_RIGHT);
        field = new MyMenuField("order field", "Order:", menu);
        field->MoveTo(100, 60);
        window->AddChild(field);
        Open(window);
    }
    void TearDown() override { Close(window); }

    // Where the marked item's right end is on the screen, once the menu is open.
    BPoint MarkedRightEnd()
    {
        BWindow* menuWindow = Locked(window, [&] { return menu->Window(); });
        EXPECT_NE(menuWindow, nullptr);
        // The expectation above records the failure but does not leave the function, so the null
        // window has to be caught before it is locked.
        if (menuWindow == nullptr)
            return BPoint(-1, -1);
        return Locked(menuWindow, [&] {
            float right = 0;
            menu->GetItemMargins(nullptr, nullptr, &right, nullptr);
            BRect frame = menu->FindMarked()->Frame();
            // The point is half the right margin in from the item's right edge and halfway down
            // its height. It is converted to screen coordinates because the menu and the field are
            // in different windows.
            return menu->ConvertToScreen(BPoint(frame.right - right / 2, (frame.top + frame.bottom) / 2));
        });
    }

    RecordingWindow* window = nullptr;
    MyPopUpMenu* menu = nullptr;
    MyMenuField* field = nullptr;
};

TEST_F(PopUpTest, ARightAlignedMenuOpensWithItsMarkedItemsRightEndUnderTheMouse)
{
    BPoint press = Locked(window, [&] { return field->MenuBar()->Frame().LeftTop() + BPoint(10, 5); });
    robot.Click(field, press);
    // The press was in the field's coordinates; both points must be on the screen before they can
    // be compared. One pixel of difference is allowed on each axis.
    BPoint mouse = InputRobot::ScreenPoint(field, press);
    BPoint end = MarkedRightEnd();
    EXPECT_NEAR(end.x, mouse.x, 1.0);
    EXPECT_NEAR(end.y, mouse.y, 1.0);
    // Escape closes the menu, so that it is not still open when TearDown closes the window.
    robot.Key(window, "\x1b");
}

TEST_F(PopUpTest, OpenedWithTheSpaceBarItOpensWhereTheKitPutsIt)
{
    BPoint press = Locked(window, [&] { return field->MenuBar()->Frame().LeftTop() + BPoint(10, 5); });
    robot.Click(field, press);
    BPoint byMouse = MarkedRightEnd();
    robot.Key(window, "\x1b");
    // The space bar opens the menu only for the view that has the focus, so the field is given it
    // first, with the window locked.
    Locked(window, [&] { field->MakeFocus(true); });
    robot.Key(window, " ");
    BPoint byKey = MarkedRightEnd();
    // The distances along both axes are added, and the sum must exceed 2, the most that two points
    // within one pixel of each other on each axis could reach.
    EXPECT_GT(std::fabs(byKey.x - byMouse.x) + std::fabs(byKey.y - byMouse.y), 2.0)
        << "the marked item does not follow the mouse when the keyboard opened the menu";
    robot.Key(window, "\x1b");
}

} // namespace

namespace {

TEST(BodyMenuItems, AnItemNamesItsBodyAndCarriesItsID)
{
    Body body("Vega", 42, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
    BLooper target("target");
    BodyMenuItem item(&body, &target, 'slbd');
    EXPECT_STREQ(item.Label(), "Vega");
    ASSERT_NE(item.Message(), nullptr);
    EXPECT_EQ(item.Message()->what, (uint32)'slbd');
    int64 id = 0;
    // The ID is looked up as a 64-bit integer; a find of another type would not see it, so code
    // that reads this message must use FindInt64 as well.
    EXPECT_EQ(item.Message()->FindInt64("Body ID", &id), B_OK);
    EXPECT_EQ(id, 42);
    EXPECT_EQ(item.Target(), &target);
}

} // namespace

namespace {

// Menus come from documents and resources: a hostile archive nested far deeper than any
// menu is rebuilt only to a bounded depth, without exhausting the stack.
TEST(MenuArchives, ADeeplyNestedArchiveIsRebuiltOnlyToABoundedDepth)
{
    constexpr int NESTING = 300;
    BMessage menu('ARCV');
    menu.AddString("class", "MyMenu");
    // Builds from the inside out, starting with an empty menu: each round wraps the menu so far in
    // an item and that item in a new menu. AddMessage stores a copy, so `menu` can be overwritten
    // at the end of the round.
    for (int level = 0; level < NESTING; level++) {
        BMessage item('ARCV');
        item.AddString("_label", "deeper");
        item.AddMessage("_submenu", &menu);
        item.AddString("class", "MyMenuItem");
        BMessage outer('ARCV');
        outer.AddMessage("_items", &item);
        outer.AddString("class", "MyMenu");
        menu = outer;
    }
    std::unique_ptr<MyMenu> rebuilt(dynamic_cast<MyMenu*>(instantiate_object(&menu)));
    ASSERT_TRUE(rebuilt);
    int depth = 0;
    // Counts the menus that hold an item, following the first item down until a submenu is null or
    // empty. A full rebuild would count 300, since the innermost menu is empty, so anything less
    // shows that the limit worked; more than 8 shows that it leaves room for ordinary nesting.
    for (BMenu* at = rebuilt.get(); at && at->CountItems() > 0; at = at->ItemAt(0)->Submenu())
        depth++;
    EXPECT_GT(depth, 8);
    EXPECT_LT(depth, NESTING);
}

} // namespace
