/*
 * Checks menus as structures, without opening any on screen: which item is marked, found, enabled
 * or owned by which menu, how items are laid out, and what survives archiving. A menu put into
 * another hangs from an item there, its superitem, and much of what is tested is how a change on
 * one side reaches the other, such as a mark setting the superitem's label. The archive tests
 * write menus to a BMessage, rebuild them with instantiate_object and compare; later ones damage
 * the archive first, to show that bad parts are dropped or corrected while the rest still loads.
 */
#include "platform/app/Message.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/menus/SeparatorItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The platform's protected switch, made reachable as the program's menus make it.
class SwitchableMenu : public BPopUpMenu {
public:
    using BMenu::IsLabelFromMarked;
    using BMenu::SetLabelFromMarked;
    using BPopUpMenu::BPopUpMenu;
};

// The item takes over the message, and a menu that accepts the item takes over the item. Until
// then, or if the menu refuses it, the caller must delete it.
BMenuItem* Item(const char* label, uint32 code)
{
    return new BMenuItem(label, new BMessage(code));
}

TEST(MenuStructure, RadioModeKeepsOneMarkAndTheSuperitemShowsItsLabel)
{
    // The two flags turn on radio mode and label from marked.
    auto* units = new SwitchableMenu("Units", true, true);
    units->AddItem(Item("Kilometers", 'unit'));
    units->AddItem(Item("Meters", 'unit'));
    units->AddItem(Item("Miles", 'unit'));
    BMenuBar bar(BRect(0, 0, 10, 10), "bar");
    bar.AddItem(units);
    BMenuItem* superitem = bar.ItemAt(0);
    EXPECT_EQ(units->Superitem(), superitem);
    EXPECT_EQ(units->Supermenu(), &bar);
    EXPECT_STREQ(superitem->Label(), "Units");

    // The mark copies the item's label to the superitem in the bar. It is a copy made at that
    // moment, which is why the rename further down shows only after marking again.
    units->ItemAt(1)->SetMarked(true);
    EXPECT_STREQ(superitem->Label(), "Meters");
    units->ItemAt(2)->SetMarked(true);
    EXPECT_FALSE(units->ItemAt(1)->IsMarked());
    EXPECT_EQ(units->FindMarked(), units->ItemAt(2));
    EXPECT_STREQ(superitem->Label(), "Miles");
    // A renamed marked item reaches the bar when it is marked again.
    units->ItemAt(2)->SetLabel("Statute miles");
    EXPECT_STREQ(superitem->Label(), "Miles");
    units->ItemAt(2)->SetMarked(true);
    EXPECT_STREQ(superitem->Label(), "Statute miles");
    // With no item marked, the superitem falls back to the menu's own name.
    units->ItemAt(2)->SetMarked(false);
    EXPECT_STREQ(superitem->Label(), "Units");

    // With the switch off, marking leaves the bar alone; radio mode goes on.
    units->SetLabelFromMarked(false);
    superitem->SetLabel("km");
    units->ItemAt(0)->SetMarked(true);
    EXPECT_STREQ(superitem->Label(), "km");
    units->ItemAt(1)->SetMarked(true);
    EXPECT_FALSE(units->ItemAt(0)->IsMarked());
    // Radio mode off ends label from marked; label from marked brings radio mode back.
    units->SetRadioMode(false);
    EXPECT_FALSE(units->IsLabelFromMarked());
    // Without radio mode, marking one item no longer clears the other, so both are marked now.
    units->ItemAt(0)->SetMarked(true);
    EXPECT_TRUE(units->ItemAt(1)->IsMarked());
    units->SetLabelFromMarked(true);
    EXPECT_TRUE(units->IsRadioMode());
}

TEST(MenuStructure, ItemsAreFoundRemovedAndDisabledThroughTheirMenus)
{
    BMenu file("File");
    auto* recent = new BMenu("Recent");
    recent->AddItem(Item("One", 'rec1'));
    file.AddItem(Item("Open", 'open'));
    file.AddSeparatorItem();
    file.AddItem(recent);
    EXPECT_EQ(file.CountItems(), 3);
    // Both searches, by command and by label, go down into submenus: the item found sits in
    // "Recent", not in "File" itself.
    EXPECT_EQ(file.FindItem('rec1'), recent->ItemAt(0));
    EXPECT_EQ(file.FindItem("One"), recent->ItemAt(0));
    EXPECT_EQ(file.SubmenuAt(2), recent);
    EXPECT_EQ(file.IndexOf(recent), 2);
    EXPECT_FALSE(file.ItemAt(1)->IsEnabled());
    // A separator stays disabled even when told otherwise.
    file.ItemAt(1)->SetEnabled(true);
    EXPECT_FALSE(file.ItemAt(1)->IsEnabled());

    // A disabled menu disables its items, its submenus and the item it hangs from.
    file.SetEnabled(false);
    EXPECT_FALSE(file.ItemAt(0)->IsEnabled());
    EXPECT_FALSE(recent->ItemAt(0)->IsEnabled());
    file.SetEnabled(true);
    // Disabling reaches up one step, to the item the submenu hangs from, but not to that item's
    // neighbours.
    recent->SetEnabled(false);
    EXPECT_FALSE(file.ItemAt(2)->IsEnabled());
    EXPECT_TRUE(file.ItemAt(0)->IsEnabled());
    recent->SetEnabled(true);

    // An item in a menu is refused by another; a removed one goes back to the caller.
    BMenu other("Other");
    EXPECT_FALSE(other.AddItem(file.ItemAt(0)));
    // Index 5 lies past the end of the empty menu, so the item is refused, and the unique_ptr,
    // which was never released, still owns it.
    std::unique_ptr<BMenuItem> far(Item("Far", 'far '));
    EXPECT_FALSE(other.AddItem(far.get(), 5));
    // The cast picks the overload that takes an index; a plain 0 could also be read as a null
    // pointer.
    std::unique_ptr<BMenuItem> open(file.RemoveItem((int32)0));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Menu(), nullptr);
    EXPECT_TRUE(other.AddItem(open.release()));
    // Removing by submenu takes away the item it hangs from and hands the menu back, so it is
    // deleted here. Of the three entries only the separator is left.
    EXPECT_TRUE(file.RemoveItem(recent));
    EXPECT_EQ(recent->Superitem(), nullptr);
    delete recent;
    EXPECT_EQ(file.CountItems(), 1);
}

TEST(MenuStructure, ColumnsStackEqualWidthItemsAndRowsSetThemSideBySide)
{
    BMenu column("Column");
    column.AddItem(Item("Short", 'shrt'));
    column.AddItem(new BMenuItem("A much longer label", new BMessage('long'), 'L'));
    column.AddSeparatorItem();
    float left = 0, top = 0, right = 0, bottom = 0;
    column.GetItemMargins(&left, &top, &right, &bottom);
    BRect first = column.ItemAt(0)->Frame(), second = column.ItemAt(1)->Frame();
    EXPECT_EQ(first.Width(), second.Width());
    // Frames include their last pixel, so a neighbour starts one further on: an item ending at 19
    // is followed by one starting at 20. The row below follows the same rule from left to right.
    EXPECT_EQ(second.top, first.bottom + 1);
    // Strictly wider than margins and label together, because this item also has a shortcut to
    // show.
    EXPECT_GT(second.Width(), left + right + column.StringWidth("A much longer label"));
    float width = 0, height = 0;
    column.GetPreferredSize(&width, &height);
    EXPECT_EQ(column.Bounds().Width(), width);
    EXPECT_EQ(column.Bounds().Height(), column.ItemAt(2)->Frame().bottom + 1);
    EXPECT_EQ(column.ItemIndexAt(BPoint(5, first.top + 2)), 0);
    // Below the last item there is nothing to hit, which gives -1.
    EXPECT_EQ(column.ItemIndexAt(BPoint(5, height + 5)), -1);

    // A bar that follows only left and top takes its width from its items, growing here from the
    // 10 it was given to the right edge of the last one.
    BMenuBar row(BRect(0, 0, 10, 10), "row", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    row.AddItem(new BMenu("File"));
    row.AddItem(new BMenu("Edit"));
    BRect file = row.ItemAt(0)->Frame(), edit = row.ItemAt(1)->Frame();
    EXPECT_EQ(edit.left, file.right + 1);
    EXPECT_EQ(edit.top, file.top);
    EXPECT_EQ(row.Bounds().Width(), edit.right);
    // A bar that follows both sides of its parent keeps the width it was given.
    BMenuBar wide(BRect(0, 0, 300, 10), "wide");
    wide.AddItem(new BMenu("File"));
    EXPECT_EQ(wide.Bounds().Width(), 300);
    // Only the width is kept; the height still comes from the items.
    EXPECT_GT(wide.Bounds().Height(), 10);

    // The largest content width cuts what the bar item measures.
    row.SetMaxContentWidth(10);
    // The limit is set after the items were added and still applies to them, so they must be
    // measured again.
    EXPECT_LE(row.ItemAt(0)->Frame().Width(), 10 + 16 + 1);
}

// Items keep the width they measured: a new label or another font must measure again.
TEST(MenuStructure, ItemsMeasureAgainForANewLabelOrFont)
{
    BMenu column("Column");
    column.AddItem(Item("Short", 'shrt'));
    column.AddItem(Item("Tiny", 'tiny'));
    float width = 0, height = 0;
    column.GetPreferredSize(&width, &height);

    column.ItemAt(1)->SetLabel("A label far longer than the first");
    float longer = 0;
    column.GetPreferredSize(&longer, &height);
    // A column is as wide as its widest item, so replacing "Tiny" must widen it by at least the
    // difference between the new label and "Short".
    EXPECT_GE(
        longer - width, column.StringWidth("A label far longer than the first") - column.StringWidth("Short") - 1);

    // Putting the short label back must also shrink the column: a menu that only remembered its
    // largest width would fail here.
    column.ItemAt(1)->SetLabel("Tiny");
    float back = 0;
    column.GetPreferredSize(&back, &height);
    EXPECT_EQ(back, width);

    BFont large(be_plain_font);
    large.SetSize(large.Size() * 3);
    column.SetFont(&large);
    float wider = 0;
    column.GetPreferredSize(&wider, &height);
    // StringWidth already measures in the tripled font here, so two thirds of it is the growth. A
    // label 30 wide becomes 90, and 2 * 90 / 3 gives the 60 it gained; the 2 taken off leaves room
    // for rounding.
    EXPECT_GE(wider - width, 2 * column.StringWidth("Short") / 3 - 2);
}

TEST(MenuStructure, ADeepArchiveRebuildsMenusItemsAndTheirMessages)
{
    auto* file = new BMenu("File");
    auto* save = new BMenuItem("Save", new BMessage('save'), 'S', B_SHIFT_KEY);
    save->Message()->AddString("note", "kept");
    file->AddItem(save);
    file->AddSeparatorItem();
    // A pop-up menu made from a name alone has radio mode and label from marked on. Marking "4"
    // therefore renames its superitem, and the copy is checked for both the mode and the label.
    auto* order = new BPopUpMenu("Order");
    order->AddItem(Item("2", 'ordr'));
    order->AddItem(Item("4", 'ordr'));
    order->ItemAt(1)->SetMarked(true);
    order->ItemAt(0)->SetEnabled(false);
    file->AddItem(order);
    BMenuBar bar(BRect(0, 0, 10, 10), "Main Menu Bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    bar.AddItem(file);

    BMessage archive;
    ASSERT_EQ(bar.Archive(&archive, true), B_OK);
    EXPECT_EQ(archive.what, 'ARCV');
    // Through the flattened form, as a document or resource keeps it.
    ssize_t size = archive.FlattenedSize();
    std::string bytes((size_t)size, '\0');
    ASSERT_EQ(archive.Flatten(bytes.data(), size), B_OK);
    BMessage read;
    ASSERT_EQ(read.Unflatten(bytes.data(), size), B_OK);
    // The class to build is named in the archive, so the result comes as a plain BArchivable. The
    // cast shows that it really became a menu bar, and the unique_ptr owns everything under it.
    std::unique_ptr<BArchivable> object(instantiate_object(&read));
    auto* copy = dynamic_cast<BMenuBar*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->Name(), "Main Menu Bar");
    BMenu* copyFile = copy->SubmenuAt(0);
    ASSERT_NE(copyFile, nullptr);
    ASSERT_EQ(copyFile->CountItems(), 3);
    BMenuItem* copySave = copyFile->ItemAt(0);
    EXPECT_STREQ(copySave->Label(), "Save");
    uint32 modifiers = 0;
    EXPECT_EQ(copySave->Shortcut(&modifiers), 'S');
    EXPECT_EQ(modifiers, (uint32)B_SHIFT_KEY);
    ASSERT_NE(copySave->Message(), nullptr);
    EXPECT_EQ(copySave->Command(), 'save');
    const char* note = nullptr;
    EXPECT_EQ(copySave->Message()->FindString("note", &note), B_OK);
    EXPECT_STREQ(note, "kept");
    EXPECT_NE(dynamic_cast<BSeparatorItem*>(copyFile->ItemAt(1)), nullptr);
    auto* copyOrder = dynamic_cast<BPopUpMenu*>(copyFile->SubmenuAt(2));
    ASSERT_NE(copyOrder, nullptr);
    EXPECT_TRUE(copyOrder->IsRadioMode());
    EXPECT_TRUE(copyOrder->ItemAt(1)->IsMarked());
    EXPECT_FALSE(copyOrder->ItemAt(0)->IsEnabled());
    // The superitem of the copy shows the marked item's label, not the name "Order".
    EXPECT_STREQ(copyFile->ItemAt(2)->Label(), "4");

    // A shallow archive keeps the menu and none of its items.
    BMessage shallow;
    ASSERT_EQ(file->Archive(&shallow, false), B_OK);
    std::unique_ptr<BArchivable> empty(instantiate_object(&shallow));
    ASSERT_NE(dynamic_cast<BMenu*>(empty.get()), nullptr);
    EXPECT_EQ(static_cast<BMenu*>(empty.get())->CountItems(), 0);
}

TEST(MenuStructure, AMenuFieldArchiveKeepsItsLabelDividerAndMenu)
{
    auto* menu = new BPopUpMenu("Units");
    menu->AddItem(Item("Kilometers", 'unit'));
    menu->AddItem(Item("Meters", 'unit'));
    menu->ItemAt(1)->SetMarked(true);
    BMenuField field(BRect(10, 10, 209, 40), "Unit menu field", "Unit:", menu);
    field.SetDivider(60);
    EXPECT_STREQ(field.MenuItem()->Label(), "Meters");
    EXPECT_EQ(field.Menu(), menu);
    // The field's menu bar starts two pixels right of the divider: 60 + 2. The frame is in the
    // field's own coordinates, so the field's left of 10 plays no part.
    EXPECT_EQ(field.MenuBar()->Frame().left, 62);
    BMessage archive;
    ASSERT_EQ(field.Archive(&archive, true), B_OK);
    std::unique_ptr<BArchivable> object(instantiate_object(&archive));
    auto* copy = dynamic_cast<BMenuField*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->Name(), "Unit menu field");
    EXPECT_STREQ(copy->Label(), "Unit:");
    EXPECT_EQ(copy->Divider(), 60);
    EXPECT_EQ(copy->Frame().LeftTop(), BPoint(10, 10));
    ASSERT_NE(dynamic_cast<BPopUpMenu*>(copy->Menu()), nullptr);
    EXPECT_EQ(copy->Menu()->CountItems(), 2);
    EXPECT_STREQ(copy->MenuItem()->Label(), "Meters");
}

TEST(MenuStructure, AnArchivedAlignmentIsLeftUnlessItNamesAnother)
{
    // Pairs a stored number with the alignment it must be read as. The last two cases, 3 and -1,
    // lie just outside the known values and must not come through as an alignment that doesn't
    // exist.
    struct Case {
        int32 stored;
        alignment read;
    };
    const Case cases[] = {
        { B_ALIGN_LEFT, B_ALIGN_LEFT },
        { B_ALIGN_RIGHT, B_ALIGN_RIGHT },
        { B_ALIGN_CENTER, B_ALIGN_CENTER },
        { 3, B_ALIGN_LEFT },
        { -1, B_ALIGN_LEFT },
    };
    for (const Case& c : cases) {
        BMessage archive;
        archive.AddInt32("_align", c.stored);
        EXPECT_EQ(archived_alignment(&archive, "_align"), c.read) << c.stored;
    }
    // The name is right but the type is not: a float isn't read as an alignment, even when its
    // value would fit. A missing field gives left as well.
    BMessage other;
    other.AddFloat("_align", B_ALIGN_RIGHT);
    EXPECT_EQ(archived_alignment(&other, "_align"), B_ALIGN_LEFT);
    EXPECT_EQ(archived_alignment(&other, "missing"), B_ALIGN_LEFT);
}

TEST(MenuStructure, ArchivedPartsOfTheWrongClassAreLeftOut)
{
    // A bitmap's archive is valid and can be rebuilt, but into neither an item nor a menu. It
    // stands in below for a part of the wrong class.
    BBitmap bitmap(BRect(0, 0, 3, 3), B_RGB32);
    BMessage bitmapArchive;
    ASSERT_EQ(bitmap.Archive(&bitmapArchive), B_OK);
    BMessage itemArchive;
    ASSERT_EQ(BMenuItem("Kept", nullptr).Archive(&itemArchive), B_OK);

    BMessage menuArchive;
    ASSERT_EQ(BMenu("Menu").Archive(&menuArchive), B_OK);
    // The good item sits between a wrong class and an unknown one, so finding exactly it shows
    // that a bad entry is skipped without ending the load.
    menuArchive.AddMessage("_items", &bitmapArchive);
    menuArchive.AddMessage("_items", &itemArchive);
    BMessage unknown('ARCV');
    unknown.AddString("class", "NoSuchClass");
    menuArchive.AddMessage("_items", &unknown);
    std::unique_ptr<BArchivable> menu(instantiate_object(&menuArchive));
    ASSERT_NE(dynamic_cast<BMenu*>(menu.get()), nullptr);
    ASSERT_EQ(static_cast<BMenu*>(menu.get())->CountItems(), 1);
    EXPECT_STREQ(static_cast<BMenu*>(menu.get())->ItemAt(0)->Label(), "Kept");

    // An item's submenu and a field's menu must be menus too.
    itemArchive.AddMessage("_submenu", &itemArchive);
    std::unique_ptr<BArchivable> item(instantiate_object(&itemArchive));
    ASSERT_NE(dynamic_cast<BMenuItem*>(item.get()), nullptr);
    EXPECT_EQ(static_cast<BMenuItem*>(item.get())->Submenu(), nullptr);
    BMessage fieldArchive;
    ASSERT_EQ(BMenuField(BRect(0, 0, 99, 20), "f", "F", nullptr).Archive(&fieldArchive), B_OK);
    // A field must have a menu to show, so when the archived one is unusable the rebuilt field
    // still has one.
    fieldArchive.ReplaceMessage("_menu", &bitmapArchive);
    // A width of 1e30 must not reach the layout; the rebuilt frame is held to a sensible size.
    fieldArchive.ReplaceRect("_frame", BRect(0, 0, 1e30f, 5));
    std::unique_ptr<BArchivable> field(instantiate_object(&fieldArchive));
    ASSERT_NE(dynamic_cast<BMenuField*>(field.get()), nullptr);
    EXPECT_NE(static_cast<BMenuField*>(field.get())->Menu(), nullptr);
    EXPECT_LT(static_cast<BMenuField*>(field.get())->Frame().right, 1e6f);
}

TEST(MenuStructure, AnArchiveOfSubmenusNestedTooDeepIsCutAndNamesBecomeUtf8)
{
    BMessage archive;
    ASSERT_EQ(BMenu("leaf\xff").Archive(&archive), B_OK);
    // Builds from the inside out: each turn wraps the archive so far in an item and that item in a
    // new menu, so "leaf" ends up 200 menus down.
    for (int32 depth = 0; depth < 200; depth++) {
        BMessage item('ARCV');
        item.AddString("class", "BMenuItem");
        item.AddMessage("_submenu", &archive);
        BMessage menu;
        ASSERT_EQ(BMenu("level").Archive(&menu, false), B_OK);
        menu.AddMessage("_items", &item);
        archive = menu;
    }
    std::unique_ptr<BArchivable> object(instantiate_object(&archive));
    BMenu* menu = dynamic_cast<BMenu*>(object.get());
    ASSERT_NE(menu, nullptr);
    // Counts the menus below the outermost one. The limits leave the exact depth open: ordinary
    // nesting must survive, while all 200 levels must not, since rebuilding calls itself once more
    // for each level.
    int32 depth = 0;
    while (menu->SubmenuAt(0)) {
        menu = menu->SubmenuAt(0);
        depth++;
    }
    EXPECT_GT(depth, 8);
    EXPECT_LT(depth, 200);

    BMenuBar bar(BRect(0, 0, 10, 10), "bar");
    // The byte 0xFE can't occur in UTF-8. It is replaced by U+FFFD, whose three bytes are ef bf
    // bd, and the letters before it stay.
    bar.AddItem(new BMenu("bad\xfe"));
    EXPECT_STREQ(bar.ItemAt(0)->Label(), "bad\xef\xbf\xbd");
}

TEST(MenuStructure, ShortcutsShowAsText)
{
    // The key is shown as a capital and Ctrl is there even without modifiers. A key of 0 means no
    // shortcut, so the text is empty whatever the modifiers say.
    EXPECT_EQ(shortcut_text('s', 0), "Ctrl+S");
    EXPECT_EQ(shortcut_text('Z', B_SHIFT_KEY), "Ctrl+Shift+Z");
    EXPECT_EQ(shortcut_text(0, B_SHIFT_KEY), "");
}

} // namespace
