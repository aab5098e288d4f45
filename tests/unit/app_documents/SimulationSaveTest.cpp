// Saving from a simulation window built headless from the new-simulation template, and
// opening what it saved in a second window.

#include "unit/app_documents/SimulationFixture.h"

namespace {

// Saves into a folder that vanishes between the choice and the write. The failure must reach the
// user as a notice and must leave the window's name and its unsaved state alone.
TEST_F(SimulationSave, AFailedSaveIsShownAndLeavesTheSimulationUnsaved)
{
    Simulation* simulation = Open(app.NewSimTemplate(), nullptr);
    Handle(simulation, BMessage('nwbd'));
    ASSERT_FALSE(Locked(simulation, [&] { return simulation->IsSaved(); }));

    // The folder exists only while the reply is built, so that the reply refers to a real
    // directory; it is removed before the window handles the message.
    std::filesystem::create_directory(folder / "gone");
    std::string gone = folder / "gone";
    BMessage reply = Reply('SAVE', gone, "orbit");
    std::filesystem::remove(gone);
    Handle(simulation, reply);

    // Handle waits for the window alone. The notice travels on through the relay's thread, so it
    // has to be waited for separately.
    ASSERT_TRUE(SpinUntil([&] { return !relay->Problems().empty(); }));
    EXPECT_EQ(relay->Problems()[0],
        "Could not save “orbit.orvane” in the folder " + gone
            + ": No such file or directory. Nothing there was changed.");
    EXPECT_FALSE(Locked(simulation, [&] { return simulation->IsSaved(); }));
    EXPECT_FALSE(simulation->HasFileName());
    EXPECT_STREQ(simulation->SimName(), "New Simulation");
}

// Takes a document through two rounds: the first window saves, a second one opens that file and
// saves again. Bodies, window position, focus and display settings are compared along the way.
TEST_F(SimulationSave, WhatIsSavedOpensAgainAsItWas)
{
    Simulation* first = Open(app.NewSimTemplate(), nullptr);
    Handle(first, BMessage('nwbd'));
    Locked(first, [&] {
        // Moves the window to a place of its own, so that the position found in the second window
        // can only have come from the file.
        first->MoveTo(123, 145);
        return 0;
    });
    Handle(first, Reply('SAVE', folder.Path(), "orbit"));
    ASSERT_TRUE(relay->Problems().empty()) << relay->Problems()[0];
    EXPECT_STREQ(first->SimName(), "orbit.orvane");
    EXPECT_TRUE(Locked(first, [&] { return first->IsSaved(); }));
    EXPECT_TRUE(first->HasFileName());

    OpenedDocument opened;
    entry_ref file(folder.Path(), "orbit.orvane");
    ASSERT_EQ(opened.Read(file, std::nullopt), B_OK);
    // What the window does not write itself comes from the document it was opened from.
    EXPECT_TRUE(opened.document.HasMessage("Displays"));
    Simulation* second = Open(opened.document, opened.name.c_str());
    std::vector<BodyState> bodies = Bodies(first);
    // Without a fixed count, two empty lists would pass the comparison that follows.
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_EQ(Bodies(second), bodies);
    EXPECT_EQ(Locked(second, [&] { return second->Frame().LeftTop(); }), BPoint(123, 145));
    EXPECT_EQ(second->Portal()->FocusSystem()->ID(), first->Portal()->FocusSystem()->ID());

    // The display comes back with its frame and settings: saved again, it is the same.
    EXPECT_EQ(second->CountDisplays(), 1);
    // Saved under another name, so that the first file and the second one can be set side by side.
    Handle(second, Reply('SAVE', folder.Path(), "again"));
    BMessage again;
    ASSERT_EQ(ReadDocumentFile((folder / "again.orvane").c_str(), &again), B_OK);
    BMessage display, displayAgain;
    ASSERT_EQ(opened.document.FindMessage("Displays", 0, &display), B_OK);
    ASSERT_EQ(again.FindMessage("Displays", 0, &displayAgain), B_OK);
    EXPECT_TRUE(displayAgain.HasSameData(display));
    // Indexes start at 0, so nothing at index 1 means that the display was written once and not
    // doubled by the second round.
    EXPECT_FALSE(again.HasMessage("Displays", 1));
    int32 type = 0;
    EXPECT_EQ(again.FindInt32("Disp type", &type), B_OK);
    EXPECT_EQ(type, 1);
}

// The 'sver' code writes a file without the window taking its name, unlike 'SAVE'. The file must
// hold one epoch with no children and no field for the current epoch.
TEST_F(SimulationSave, SavingTheCurrentEpochWritesItAloneAndKeepsTheName)
{
    Simulation* simulation = Open(app.NewSimTemplate(), nullptr);
    Handle(simulation, BMessage('lgep'));
    Handle(simulation, Reply('sver', folder.Path(), "moment"));
    ASSERT_TRUE(relay->Problems().empty()) << relay->Problems()[0];
    BMessage saved;
    ASSERT_EQ(ReadDocumentFile((folder / "moment.orvane").c_str(), &saved), B_OK);
    BMessage only;
    EXPECT_EQ(saved.FindMessage(EPOCHS_FIELD, 0, &only), B_OK);
    EXPECT_FALSE(saved.HasMessage(EPOCHS_FIELD, 1));
    EXPECT_FALSE(only.HasMessage("Children"));
    EXPECT_FALSE(saved.HasInt32(CUR_EPOCH_FIELD));
    EXPECT_STREQ(simulation->SimName(), "New Simulation");
    EXPECT_TRUE(simulation->HasFileName());
}

// An ending such as ".nbody" is kept as given, and a bare trailing dot is replaced: "orbit."
// becomes "orbit.orvane". A leading dot belongs to the name, so ".hidden" still gets the
// extension.
TEST_F(SimulationSave, ANameWithoutAnExtensionGetsTheDocumentsOwn)
{
    Simulation* simulation = Open(app.NewSimTemplate(), nullptr);
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {
        { "orbit", "orbit.orvane" },
        { "orbit.nbody", "orbit.nbody" },
        { "orbit.", "orbit.orvane" },
        { ".hidden", ".hidden.orvane" },
        // A number in the name is no extension.
        { "Orbit t=1.5 y", "Orbit t=1.5 y.orvane" },
    };
    // One window serves all the cases, since 'sver' leaves its name as it was and no case affects
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Handle(simulation, Reply('sver', folder.Path(), c.given));
        EXPECT_TRUE(folder.Has(c.written));
    }
}

// Opening a file while passing along a window that is still newly created must load the document
// into that same window, which then counts as saved and no longer as new.
TEST_F(SimulationSave, ADocumentOpenedFromAnUntouchedWindowReplacesIt)
{
    Simulation* saving = Open(app.NewSimTemplate(), nullptr);
    Handle(saving, BMessage('nwbd'));
    Handle(saving, Reply('SAVE', folder.Path(), "orbit"));
    // Taken from the window that saved the file, as the measure for what the other window shows
    // after loading it.
    std::vector<BodyState> saved = Bodies(saving);

    Simulation* untouched = Open(app.NewSimTemplate(), nullptr);
    ASSERT_TRUE(untouched->IsNewlyCreated());
    app.OpenFile(entry_ref(folder.Path(), "orbit.orvane"), true, untouched);
    EXPECT_STREQ(untouched->SimName(), "orbit.orvane");
    EXPECT_FALSE(untouched->IsNewlyCreated());
    EXPECT_TRUE(Locked(untouched, [&] { return untouched->IsSaved(); }));
    EXPECT_EQ(Bodies(untouched), saved);
    // The folder chosen in the open panel is where it opens next.
    EXPECT_EQ(app.OpenDirectory().Path(), folder.Path());
}

TEST_F(SimulationSave, OfSeveralFilesEachBadOneIsNamedAndTheGoodOnesOpen)
{
    Simulation* saving = Open(app.NewSimTemplate(), nullptr);
    Handle(saving, Reply('SAVE', folder.Path(), "good"));
    // The two bad files fail at different stages, as the notices below show: the first is not
    // recognised as a document at all, the second is recognised but found incomplete.
    folder.Write("bad one", "not a document");
    folder.Write("bad two", "QZTVNB00");
    BMessage refs(B_REFS_RECEIVED);
    // The good file stands between the bad ones, so the test fails if either refusal stops the
    // rest from being opened.
    for (const char* name : { "bad one", "good.orvane", "bad two" }) {
        entry_ref file(folder.Path(), name);
        refs.AddRef("refs", &file);
    }
    app.RefsReceived(&refs);

    std::vector<std::string> notices;
    int opened = 0;
    std::vector<BWindow*> windows;
    // The windows are collected before any of them quits, because a window that leaves the
    // application's list would shift the indexes of those after it.
    for (int32 i = 0; BWindow* window = app.WindowAt(i); i++)
        windows.push_back(window);
    for (BWindow* window : windows) {
        if (auto* notice = dynamic_cast<MessageWindow*>(window)) {
            notice->Lock();
            notices.push_back(notice->TextBox()->TextView()->Text());
            // The fixture keeps track of simulations only, so notice windows have to be closed
            // here.
            notice->Quit();
        } else if (auto* simulation = dynamic_cast<Simulation*>(window); simulation && simulation != saving) {
            EXPECT_STREQ(simulation->SimName(), "good.orvane");
            opened++;
            // This window was opened by the application and not by Open, so it is handed to the
            // fixture for closing.
            simulations.push_back(simulation);
        }
    }
    EXPECT_EQ(opened, 1);
    // The notices are expected in the order of the files in the message.
    EXPECT_EQ(notices,
        (std::vector<std::string> { "Could not open “bad one”: it is not an Orvane document.",
            "Could not open “bad two”: it is damaged or cut short." }));
}

// Quit asks every window with changes, as its close box would, and an answer stored for
// the question is given without asking.
TEST_F(SimulationSave, QuittingAsksEveryChangedWindowOrUsesTheStoredAnswer)
{
    Simulation* first = Open(app.NewSimTemplate(), nullptr);
    Simulation* second = Open(app.NewSimTemplate(), nullptr);
    for (Simulation* simulation : { first, second })
        Handle(simulation, BMessage('nwbd'));
    // The answer is false while the questions stand open, so the application does not quit under
    // them.
    EXPECT_FALSE(app.QuitRequested());
    for (Simulation* simulation : { first, second })
        EXPECT_TRUE(SpinUntil(
            [&] { return Locked(simulation, [&] { return simulation->MessageWindowFromID(1) != nullptr; }); }));

    // A third changed window that has not been asked yet, so the stored answer is tried both on
    // open questions and on a fresh one.
    Simulation* third = Open(app.NewSimTemplate(), nullptr);
    Handle(third, BMessage('nwbd'));
    BMessage answer(DEFAULT_RESPONSES_CODE);
    answer.AddInt32(WINDOW_ID_FIELD, 1);
    answer.AddInt32(DEFAULT_FIELD, int32('rlyq'));
    app.MessageReceived(&answer);
    // Messengers are kept in place of pointers, since they can still be asked whether their window
    // exists after it has been deleted.
    std::vector<BMessenger> windows { BMessenger(first), BMessenger(second), BMessenger(third) };
    // These windows are about to be deleted by the relay, so the fixture's destructor must not
    // touch them. The list is emptied before the quit request, which starts the closing.
    simulations.clear();
    EXPECT_FALSE(app.QuitRequested());
    // Don't Save, unasked, in every window, the two that were asking too: each asks to be
    // deleted and the relay deletes it.
    for (const BMessenger& window : windows)
        EXPECT_TRUE(SpinUntil([&] { return !window.IsValid(); }));
}

// Damaged copies of a real document, each opened as the application opens one: a copy that
// still reads must build a window that shows it, and none may crash or hang on the way.
TEST_F(SimulationSave, DamagedDocumentsOpenOrAreRefusedWholly)
{
    Simulation* saving = Open(app.NewSimTemplate(), nullptr);
    Handle(saving, BMessage('nwbd'));
    Handle(saving, BMessage('lgep'));
    Handle(saving, Reply('SAVE', folder.Path(), "orbit"));
    std::string good = folder.Read("orbit.orvane");
    ASSERT_GT(good.size(), 100u);

    // The fixed seed gives the same sequence of numbers on every run, so a failing trial can be
    // repeated.
    std::mt19937 random(7);
    int opened = 0;
    for (int trial = 0; trial < 300; trial++) {
        std::string bytes = good;
        // The three kinds of damage take turns, which gives each of them 100 of the 300 trials.
        switch (trial % 3) {
        case 0:
            // The remainder is at most size - 1, so at least one byte is cut off, and sometimes
            // the whole content.
            bytes.resize(random() % bytes.size());
            break;
        case 1:
            // Flips one to four single bits anywhere, the leading magic included. The same bit can
            // be hit twice, which restores it.
            for (int flips = 1 + int(random() % 4); flips > 0; flips--)
                bytes[random() % bytes.size()] ^= char(1 << (random() % 8));
            break;
        default:
            // Overwrites one byte past the magic, so the file is still recognised and the damage
            // reaches the code that reads the content.
            bytes[SAVE_FILE_MAGIC_LENGTH + random() % (bytes.size() - SAVE_FILE_MAGIC_LENGTH)] = char(random());
            break;
        }
        folder.Write("damaged", bytes);
        OpenedDocument document;
        // A refusal is a proper outcome for a damaged file; only copies that read go on to build a
        // window.
        if (document.Read(entry_ref(folder.Path(), "damaged"), std::nullopt) != B_OK)
            continue;
        opened++;
        Simulation* simulation = Open(document.document, "damaged");
        EXPECT_NE(simulation->Portal()->FocusEpoch()->RootSystem(), nullptr);
        simulation->Lock();
        simulation->Quit();
        // Open put this window last in the list. It is closed within its trial, so windows do not
        // pile up, and its dead pointer must go before the destructor walks the list.
        simulations.pop_back();
    }
    // Flips inside numbers leave a document that still reads.
    EXPECT_GT(opened, 0);
}

} // namespace
