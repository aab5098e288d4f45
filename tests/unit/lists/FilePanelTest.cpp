/*
 * Drives the file panel as a user would and checks both what it lists and what it sends. A choice
 * that goes through sends the panel's message and then B_CANCEL as the panel closes, while
 * cancelling sends B_CANCEL alone. Tests therefore wait for a number of messages with WaitFor and
 * read them in order. The recorder keeps what it has received, so a count later in a test includes
 * the earlier messages.
 */
#include "FilePanelFixture.h"

#include "platform/interface/filepanel/FilePanelItem.h"
#include "platform/interface/filepanel/RefFilter.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/text/TextControl.h"

namespace {

using Strings = std::vector<std::string>;

// A missing field reads as 0.
int32 Int32(const BMessage& message, const char* name)
{
    int32 value = 0;
    message.FindInt32(name, &value);
    return value;
}

TEST(FilePanelItem, SizesShowInBytesUpToAKilobyteThenInTheLargestUnitBelow1024)
{
    // The cases sit on both sides of the rounding steps. 1024 + 51 bytes is 1.0498 KB and shows as
    // 1.0, one byte more is 1.0508 and shows as 1.1. MB - 52 is 1023.949 KB and stays 1023.9 KB,
    // but MB - 51 is 1023.9502, which would round to 1024.0 KB, so it moves up to 1.0 MB. TB is
    // the largest unit, so 2048 TB stays in it.
    const off_t KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
    struct Case {
        off_t size;
        const char* text;
    } cases[] = { { 0, "0 bytes" }, { 1, "1 byte" }, { 1023, "1023 bytes" }, { KB, "1.0 KB" }, { KB + 51, "1.0 KB" },
        { KB + 52, "1.1 KB" }, { MB - 52, "1023.9 KB" }, { MB - 51, "1.0 MB" }, { MB, "1.0 MB" },
        { 5 * GB / 2, "2.5 GB" }, { TB, "1.0 TB" }, { 2048 * TB, "2048.0 TB" } };
    for (const Case& c : cases)
        EXPECT_EQ(FilePanelItem::SizeText(c.size), c.text) << c.size;
}

TEST_F(FilePanelTest, ListsFoldersFirstWithoutHiddenEntries)
{
    Make(B_OPEN_PANEL);
    Show();
    EXPECT_EQ(Names(), (Strings { "sub", "alpha.txt", "beta.txt", "Gamma.orv" }));
    ColumnListView* list = List();
    list->Window()->Lock();
    auto* sub = static_cast<FilePanelItem*>(list->ItemAt(0));
    auto* gamma = static_cast<FilePanelItem*>(list->ItemAt(3));
    EXPECT_STREQ(sub->GetColumnContent(FilePanelItem::SIZE), "Folder");
    // Gamma.orv holds 3000 bytes, and 3000 / 1024 is 2.93.
    EXPECT_STREQ(gamma->GetColumnContent(FilePanelItem::SIZE), "2.9 KB");
    EXPECT_STREQ(static_cast<FilePanelItem*>(list->ItemAt(2))->GetColumnContent(FilePanelItem::SIZE), "1 byte");
    // The text depends on when the test runs, so only its length is checked.
    EXPECT_EQ(std::string(gamma->GetColumnContent(FilePanelItem::MODIFIED)).size(), 16u);
    list->Window()->Unlock();
    EXPECT_STREQ(panel->Window()->Title(), "Open");
}

TEST_F(FilePanelTest, OpensOneFileThenClosesWithCancel)
{
    Make(B_OPEN_PANEL);
    Show();
    EXPECT_TRUE(Showing());
    // The folder sub takes row 0, so row 1 is alpha.txt.
    robot.Click(List(), Row(1));
    ClickButton("default");
    auto sent = recorder->WaitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].what, B_REFS_RECEIVED);
    EXPECT_EQ(RefNames(sent[0]), Strings { "alpha.txt" });
    entry_ref ref;
    sent[0].FindRef("refs", &ref);
    EXPECT_EQ(ref.directory, folder.Path());
    EXPECT_EQ(sent[1].what, B_CANCEL);
    // old_what carries the code of the panel's own message, which is B_REFS_RECEIVED for an open
    // panel made without one.
    EXPECT_EQ((uint32)Int32(sent[1], "old_what"), B_REFS_RECEIVED);
    void* source = nullptr;
    sent[1].FindPointer("source", &source);
    EXPECT_EQ(source, panel.get());
    EXPECT_FALSE(Showing());
}

TEST_F(FilePanelTest, OpensSeveralFilesInListOrderWithItsOwnMessage)
{
    BMessage wanted('opnd');
    wanted.AddInt32("window", 7);
    Make(B_OPEN_PANEL, true, &wanted);
    Show();
    // The range is selected from the bottom up, from row 3 to row 1, yet the references must come
    // in list order.
    robot.Click(List(), Row(3));
    robot.Click(List(), Row(1), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    // The folder among them is no file: only the files go.
    robot.Click(List(), Row(0), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY | B_CONTROL_KEY);
    robot.Key(panel->Window(), "\n");
    auto sent = recorder->WaitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].what, (uint32)'opnd');
    EXPECT_EQ(Int32(sent[0], "window"), 7);
    EXPECT_EQ(RefNames(sent[0]), (Strings { "alpha.txt", "beta.txt", "Gamma.orv" }));
    EXPECT_EQ((uint32)Int32(sent[1], "old_what"), (uint32)'opnd');
}

TEST_F(FilePanelTest, WithoutMultipleSelectionOneFileIsChosen)
{
    Make(B_OPEN_PANEL, false);
    Show();
    robot.Click(List(), Row(1));
    // Without multiple selection Shift stretches no range: row 2 replaces row 1.
    robot.Click(List(), Row(2), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    ClickButton("default");
    auto sent = recorder->WaitFor(2);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(RefNames(sent[0]), Strings { "beta.txt" });
}

TEST_F(FilePanelTest, NothingChosenNothingOpened)
{
    Make(B_OPEN_PANEL);
    Show();
    ClickButton("default");
    robot.Key(panel->Window(), "\n");
    // With no row selected, neither the button nor Enter sends anything, not even a cancel, and
    // the panel stays open.
    EXPECT_TRUE(recorder->Messages().empty());
    EXPECT_TRUE(Showing());
}

TEST_F(FilePanelTest, MovesIntoFoldersAndUpToTheirParents)
{
    Make(B_OPEN_PANEL);
    Show();
    DoubleClick(List(), Row(0));
    EXPECT_EQ(Names(), Strings { "inner.txt" });
    entry_ref where;
    panel->GetPanelDirectory(&where);
    EXPECT_EQ(where.Path(), folder / "sub");
    // Choosing a folder and pressing Open goes into it too.
    robot.Key(panel->Window(), (const char[]) { B_UP_ARROW, 0 }, B_COMMAND_KEY);
    // Command with Up has gone back to the parent folder and its four visible entries.
    EXPECT_EQ(Names().size(), 4u);
    robot.Click(List(), Row(0));
    robot.Key(panel->Window(), "\n");
    EXPECT_EQ(Names(), Strings { "inner.txt" });
    // A double click on a file opens it.
    DoubleClick(List(), Row(0));
    auto sent = recorder->WaitFor(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(RefNames(sent[0]), Strings { "inner.txt" });
}

TEST_F(FilePanelTest, SavesUnderANewName)
{
    // The panel keeps a copy of the message it is given.
    BMessage save('SAVE');
    Make(B_SAVE_PANEL, true, &save);
    panel->SetSaveText("Untitled");
    Show();
    EXPECT_STREQ(panel->Window()->Title(), "Save");
    EXPECT_STREQ(Find<BTextControl>("name")->Text(), "Untitled");
    // The suggested name is selected, so typing replaces it.
    robot.Type(panel->Window(), "orbit.orv");
    ClickButton("default");
    auto sent = recorder->WaitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].what, (uint32)'SAVE');
    // A save message names its target in two parts: the folder as a reference in directory and the
    // file's name as a string in name.
    EXPECT_EQ(FolderPath(sent[0]), folder.Path());
    const char* name = nullptr;
    ASSERT_EQ(sent[0].FindString("name", &name), B_OK);
    EXPECT_STREQ(name, "orbit.orv");
    EXPECT_EQ(sent[1].what, B_CANCEL);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(folder.Has("orbit.orv")) << "the panel writes nothing itself";
}

TEST_F(FilePanelTest, SavePanelRefusesNamesNoFileCanHave)
{
    Make(B_SAVE_PANEL);
    Show();
    // Enter is pressed for each name as well, to show that the key sends nothing while the button
    // is disabled.
    for (const char* bad : { "", "a/b", ".", ".." }) {
        panel->SetSaveText(bad);
        robot.Key(panel->Window(), "\n");
        EXPECT_FALSE(Find<BControl>("default")->IsEnabled()) << bad;
    }
    // 300 bytes is more than the 255 that common file systems allow for one name.
    panel->SetSaveText(std::string(300, 'x').c_str());
    EXPECT_FALSE(Find<BControl>("default")->IsEnabled());
    EXPECT_TRUE(recorder->Messages().empty());
    // A click on a file takes its name; a folder's name moves into it.
    robot.Click(List(), Row(1));
    EXPECT_STREQ(Find<BTextControl>("name")->Text(), "alpha.txt");
    // This is the name of an existing folder, so Enter opens it and neither sends a message nor
    // asks about replacing it.
    panel->SetSaveText("sub");
    robot.Key(panel->Window(), "\n");
    EXPECT_EQ(Names(), Strings { "inner.txt" });
    EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, ReplacingAFileAsksFirst)
{
    Make(B_SAVE_PANEL);
    Show();
    panel->SetSaveText("beta.txt");
    robot.Key(panel->Window(), "\n");
    // The question is a window of its own and becomes the active one, which is how the test gets
    // hold of its id.
    int32 question = server.ActiveWindow();
    ASSERT_NE(question, panel->Window()->ServerId());
    EXPECT_EQ(server.TitleOf(question), "Replace File");
    EXPECT_FALSE(Find<BControl>("default")->IsEnabled()) << "one question at a time";
    // Enter takes the default answer, Cancel: nothing is sent and the panel stays.
    server.KeyDown("\n");
    // The question closes on its own thread, so the test waits for that first and then lets the
    // panel take in the answer.
    ASSERT_TRUE(SpinUntil([&] { return !server.IsVisible(question); }));
    InputRobot::WaitIdle(panel->Window());
    EXPECT_TRUE(recorder->Messages().empty());
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Find<BControl>("default")->IsEnabled());

    // Asked again, Tab reaches Replace and Space presses it.
    robot.Key(panel->Window(), "\n");
    question = server.ActiveWindow();
    ASSERT_NE(question, panel->Window()->ServerId());
    // The test has only the question's id and no window pointer for the robot, so these keys go
    // through the server to the active window.
    server.KeyDown("\t");
    server.KeyDown(" ");
    auto sent = recorder->WaitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    // A save panel made without a message sends this code.
    EXPECT_EQ(sent[0].what, B_SAVE_REQUESTED);
    const char* name = nullptr;
    sent[0].FindString("name", &name);
    EXPECT_STREQ(name, "beta.txt");
    EXPECT_EQ(sent[1].what, B_CANCEL);
}

TEST_F(FilePanelTest, TheCloseBoxAndEscapeCancel)
{
    Make(B_OPEN_PANEL);
    BWindow* window = Show();
    server.Close(window->ServerId());
    auto sent = recorder->WaitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, B_CANCEL);
    EXPECT_FALSE(Showing());
    // The panel comes back and goes again; hiding it once more sends nothing.
    Show();
    EXPECT_TRUE(Showing());
    robot.Key(window, (const char[]) { B_ESCAPE, 0 });
    // The count runs from the start of the test: one cancel from the close box and one from
    // Escape.
    EXPECT_EQ(recorder->WaitFor(2).size(), 2u);
    panel->Hide();
    InputRobot::WaitIdle(window);
    EXPECT_EQ(recorder->Messages().size(), 2u);
    // Cancel on a panel that is already hidden must not send a third message.
    ClickButton("cancel");
    EXPECT_EQ(recorder->Messages().size(), 2u);
}

TEST_F(FilePanelTest, CancelButtonSendsCancelOnly)
{
    BMessage saveAs('svas');
    Make(B_SAVE_PANEL, true, &saveAs);
    Show();
    ClickButton("cancel");
    auto sent = recorder->WaitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, B_CANCEL);
    // The message itself was not sent, but its code still tells the receiver which request was
    // cancelled.
    EXPECT_EQ((uint32)Int32(sent[0], "old_what"), (uint32)'svas');
}

// Keeps folders and the names without ".txt" in them, and counts how often the panel asks.
// Returning true keeps an entry in the list.
class NoText : public BRefFilter {
public:
    bool Filter(const entry_ref* ref, BNode*, struct stat* st, const char*) override
    {
        seen++;
        return S_ISDIR(st->st_mode) || ref->name.find(".txt") == std::string::npos;
    }
    int seen = 0;
};

TEST_F(FilePanelTest, AFilterChoosesTheEntries)
{
    NoText filter;
    Make(B_OPEN_PANEL, true, nullptr, &filter);
    Show();
    EXPECT_EQ(Names(), (Strings { "sub", "Gamma.orv" }));
    // The panel asks about sub and the three visible files; .hidden is left out before the filter
    // sees it.
    EXPECT_EQ(filter.seen, 4);
}

TEST_F(FilePanelTest, PanelDirectoryMustBeAReadableFolder)
{
    Make(B_OPEN_PANEL, true, nullptr, nullptr, (folder / "missing").c_str());
    entry_ref where;
    panel->GetPanelDirectory(&where);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(where.Path(), std::string(cwd)) << "a missing start folder falls back to the current one";
    EXPECT_EQ(panel->SetPanelDirectory(folder.Path().c_str()), B_OK);
    // An existing file is refused just like a missing path, because only a folder can be shown.
    EXPECT_NE(panel->SetPanelDirectory((folder / "alpha.txt").c_str()), B_OK);
    EXPECT_NE(panel->SetPanelDirectory((folder / "missing").c_str()), B_OK);
    // SetPanelDirectory also takes an entry_ref pointer, so the cast is needed to pick the version
    // that takes a path.
    EXPECT_EQ(panel->SetPanelDirectory((const char*)nullptr), B_BAD_VALUE);
    entry_ref sub;
    BPath((folder / "sub").c_str()).GetRef(&sub);
    EXPECT_EQ(panel->SetPanelDirectory(&sub), B_OK);
    panel->GetPanelDirectory(&where);
    EXPECT_EQ(where, sub);
    Show();
    EXPECT_EQ(Names(), Strings { "inner.txt" });
}

TEST_F(FilePanelTest, ShowingReadsTheFolderAfresh)
{
    Make(B_OPEN_PANEL);
    Show();
    panel->Hide();
    // Written while the panel is hidden, so the list can only have it if Show reads the folder
    // again.
    folder.Write("delta.txt", "d");
    Show();
    EXPECT_EQ(Names(), (Strings { "sub", "alpha.txt", "beta.txt", "delta.txt", "Gamma.orv" }));
}

TEST_F(FilePanelTest, NamesThatAreNoTextStillShow)
{
    EXPECT_EQ(FilePanelItem::DisplayName("caf\xc3\xa9"), "caf\xc3\xa9");
    // The byte ff cannot occur in UTF-8, so it is shown as ef bf bd, the encoding of the
    // replacement character U+FFFD. The valid name above passes through unchanged.
    EXPECT_EQ(FilePanelItem::DisplayName("bad\xff"
                                         "name"),
        "bad\xef\xbf\xbd"
        "name");
    folder.Write("bad\xff"
                 "name",
        "x");
    Make(B_OPEN_PANEL);
    Show();
    // The odd name sorts between alpha.txt and beta.txt, which puts it at row 2.
    robot.Click(List(), Row(2));
    ClickButton("default");
    auto sent = recorder->WaitFor(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(RefNames(sent[0]),
        Strings { "bad\xff"
                  "name" })
        << "the reference keeps the real name";
}

TEST_F(FilePanelTest, DeletingAShownPanelClosesItsWindow)
{
    Make(B_OPEN_PANEL);
    // The id is saved now because the window cannot be asked for it once the panel is gone.
    int32 id = Show()->ServerId();
    // Its owner may hold the window's lock while it deletes the panel.
    panel->Window()->Lock();
    panel.reset();
    EXPECT_FALSE(server.IsVisible(id));
    // Deleting the panel does not count as cancelling, so no B_CANCEL arrives.
    EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, APanelWhoseWindowWasQuitStaysSafeToUse)
{
    // An application that quits closes every window, the panel's among them.
    Make(B_SAVE_PANEL);
    BWindow* window = Show();
    window->Lock();
    // Quit deletes the window while the panel object lives on. The calls below must do without it:
    // Show does not bring it back, and setting the folder reports B_BAD_PORT_ID.
    window->Quit();
    panel->SetSaveText("late");
    panel->Show();
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(panel->SetPanelDirectory(folder.Path().c_str()), B_BAD_PORT_ID);
    panel.reset();
    EXPECT_TRUE(recorder->Messages().empty());
}

} // namespace

namespace {

TEST_F(FilePanelTest, TheFolderMenuHoldsTheParentsAndMovesUp)
{
    Make(B_OPEN_PANEL, true, nullptr, nullptr, (folder / "sub").c_str());
    BWindow* window = Show();
    auto* field = Find<BMenuField>("folder");
    std::vector<std::string> labels;
    window->Lock();
    BMenu* menu = field->Menu();
    for (int32 i = 0; i < menu->CountItems(); i++)
        labels.push_back(menu->ItemAt(i)->Label());
    EXPECT_TRUE(menu->ItemAt(0)->IsMarked());
    // Key presses go to the view with the focus, so the field needs it before the robot types.
    field->MakeFocus(true);
    window->Unlock();
    // The folder, its parents, and the root at the end.
    size_t depth = std::count(folder.Path().begin(), folder.Path().end(), '/') + 2;
    // For a folder such as /tmp/x the path has two slashes, and the labels are sub, x, tmp and /,
    // which makes 2 + 2 = 4.
    ASSERT_EQ(labels.size(), depth);
    EXPECT_EQ(labels[0], "sub");
    EXPECT_EQ(labels[1], BPath(folder.Path().c_str()).Leaf());
    EXPECT_EQ(labels.back(), "/");
    // The keyboard opens the menu, goes one item down and chooses the parent.
    robot.Key(window, (const char[]) { B_DOWN_ARROW, 0 });
    robot.Key(window, (const char[]) { B_DOWN_ARROW, 0 });
    robot.Key(window, "\n");
    InputRobot::WaitIdle(window);
    entry_ref where;
    panel->GetPanelDirectory(&where);
    EXPECT_EQ(where.Path(), folder.Path());
    EXPECT_EQ(Names().size(), 4u);
    window->Lock();
    // The menu is fetched from the field again after the move, and the mark is now on the parent
    // folder.
    EXPECT_STREQ(field->Menu()->FindMarked()->Label(), BPath(folder.Path().c_str()).Leaf());
    window->Unlock();
    EXPECT_TRUE(recorder->Messages().empty());
}

} // namespace
