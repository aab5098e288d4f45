// The animation, trail and disc, and epoch list windows come back where they were left,
// shown or hidden as they were.

#include "unit/app_documents/SimulationFixture.h"

#include "platform/interface/Font.h"
#include "platform/interface/Screen.h"
#include "support/Locked.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using AuxiliaryPlaces = SimulationSave;

// Frame and visibility as read at one moment. It is a plain copy, so it can be compared after the
// window has moved or been hidden.
struct Place {
    BRect frame;
    bool shown;
};

// Reads both values under one lock. The window must still exist, and a caller must not count on
// the place staying current once this returns.
Place PlaceOf(BWindow* window)
{
    window->Lock();
    Place place { window->Frame(), !window->IsHidden() };
    window->Unlock();
    return place;
}

// A window's title is set by its own thread when its body or simulation is renamed.
std::string TitleOf(BWindow* window)
{
    return Locked(window, [&] { return std::string(window->Title()); });
}

// The order is fixed as animation, trail and disc, epoch list. The tests below pair windows of
// different simulations by index, so a change here must keep it the same for each simulation.
std::vector<BWindow*> Auxiliaries(Simulation* simulation)
{
    return { simulation->AnimationAuxiliary(), simulation->TrailDiscAuxiliary(), simulation->EpochAuxiliary() };
}

// Moves two windows, saves, and opens the file as a second simulation beside the first, so the
// places can be compared while both are open. The trail and disc window is never shown, which
// covers the hidden case in the same pass.
TEST_F(AuxiliaryPlaces, MovedAndShownWindowsOpenAgainAsTheyWereLeft)
{
    Simulation* first = Open(app.NewSimTemplate(), nullptr);
    BWindow* animation = first->AnimationAuxiliary();
    BWindow* epochs = first->EpochAuxiliary();
    Handle(first, BMessage('sanm'));
    Handle(first, BMessage('sepw'));
    // The windows show themselves on their own threads, so a handled message does not yet mean a
    // visible window.
    ASSERT_TRUE(SpinUntil([&] { return PlaceOf(animation).shown && PlaceOf(epochs).shown; }));
    animation->Lock();
    animation->MoveTo(210, 130);
    animation->Unlock();
    epochs->Lock();
    epochs->MoveTo(150, 260);
    epochs->ResizeTo(310, 220);
    epochs->Unlock();
    Handle(first, Reply('SAVE', folder.Path(), "orbit"));
    // The first problem is read only when the assertion fails, and then the list has one; with an
    // empty list the index is never evaluated.
    ASSERT_TRUE(relay->Problems().empty()) << relay->Problems()[0];

    BMessage saved;
    ASSERT_EQ(ReadDocumentFile((folder / "orbit.orvane").c_str(), &saved), B_OK);
    // Starts as the opposite of what is expected, so a lookup that left it alone would be noticed.
    bool shown = true;
    EXPECT_EQ(saved.FindBool("Colors Show", &shown), B_OK);
    EXPECT_FALSE(shown);
    float width = 0;
    EXPECT_EQ(saved.FindFloat("Epoch W", &width), B_OK);
    // The list's width is stored in multiples of the plain font's size, not in pixels: at a size
    // of 10, a width of 310 is saved as 31.
    EXPECT_FLOAT_EQ(width, 310 / be_plain_font->Size());

    OpenedDocument opened;
    ASSERT_EQ(opened.Read(entry_ref(folder.Path(), "orbit.orvane"), std::nullopt), B_OK);
    Simulation* second = Open(opened.document, opened.name.c_str());
    std::vector<BWindow*> before = Auxiliaries(first), after = Auxiliaries(second);
    for (size_t i = 0; i < before.size(); i++) {
        SCOPED_TRACE(TitleOf(before[i]));
        Place was = PlaceOf(before[i]), is = PlaceOf(after[i]);
        EXPECT_EQ(is.frame, was.frame);
        EXPECT_EQ(is.shown, was.shown);
    }
    // Comparing with the first simulation would also pass if the moves had never taken effect;
    // these fixed values rule that out.
    EXPECT_EQ(PlaceOf(second->AnimationAuxiliary()).frame.LeftTop(), BPoint(210, 130));
    EXPECT_TRUE(PlaceOf(second->EpochAuxiliary()).shown);
    EXPECT_FALSE(PlaceOf(second->TrailDiscAuxiliary()).shown);

    // Hidden again and saved, they open hidden.
    for (BWindow* window : before) {
        // Hide calls nest, so a window that is hidden already is left alone; a second Hide would
        // need a second Show to undo it.
        window->Lock();
        if (!window->IsHidden())
            window->Hide();
        window->Unlock();
    }
    Handle(first, Reply('SAVE', folder.Path(), "hidden"));
    ASSERT_EQ(opened.Read(entry_ref(folder.Path(), "hidden.orvane"), std::nullopt), B_OK);
    Simulation* third = Open(opened.document, opened.name.c_str());
    for (BWindow* window : Auxiliaries(third))
        EXPECT_FALSE(PlaceOf(window).shown) << TitleOf(window);
}

// Without the fields, or with damaged ones, each window stands where a new one is put, at
// its size, hidden; a place off the screen is pulled back onto it.
TEST_F(AuxiliaryPlaces, MissingOrDamagedPlacesLeaveEachWindowOnScreen)
{
    BMessage bare = app.NewSimTemplate();
    for (const char* name :
        { "Anim at", "Anim Show", "Colors at", "Colors Show", "Epoch at", "Epoch Show", "Epoch W", "Epoch H" })
        bare.RemoveName(name);
    Simulation* fresh = Open(bare, "placed");
    // Keeps the default places as the reference for the damaged document and, for their sizes, the
    // distant one.
    std::vector<Place> placed;
    for (BWindow* window : Auxiliaries(fresh)) {
        placed.push_back(PlaceOf(window));
        EXPECT_FALSE(placed.back().shown);
    }
    BRect screen = BScreen(fresh).Frame();
    BRect animation = placed[0].frame;
    // The default left edge lies at nine tenths of the free width: on a screen 1000 wide, a window
    // 200 wide starts at 720.
    EXPECT_NEAR(animation.left, 0.9f * (screen.Width() - animation.Width()), 0.01f);
    EXPECT_EQ(animation.top, 300);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    BMessage damaged = app.NewSimTemplate();
    // Not-a-number in one coordinate is enough to drop the point: the valid 40 beside it must not
    // be used, since the frame has to equal the default one.
    damaged.ReplacePoint("Anim at", BPoint(nan, 40));
    damaged.ReplacePoint("Colors at", BPoint(inf, -inf));
    damaged.ReplacePoint("Epoch at", BPoint(nan, nan));
    // Zero and a negative number are both refused as sizes, and the list keeps its default width
    // and height.
    damaged.ReplaceFloat("Epoch W", 0);
    damaged.ReplaceFloat("Epoch H", -3);
    // A flag of another type than bool reads as absent.
    damaged.RemoveName("Anim Show");
    damaged.AddInt32("Anim Show", 1);
    Simulation* simulation = Open(damaged, "placed");
    std::vector<BWindow*> windows = Auxiliaries(simulation);
    for (size_t i = 0; i < windows.size(); i++) {
        SCOPED_TRACE(TitleOf(windows[i]));
        Place place = PlaceOf(windows[i]);
        EXPECT_EQ(place.frame, placed[i].frame);
        EXPECT_FALSE(place.shown);
    }

    BMessage far = app.NewSimTemplate();
    far.ReplacePoint("Anim at", BPoint(1e7, 1e7));
    far.ReplacePoint("Colors at", BPoint(-1e7, -5000));
    // This corner is on the screen, but only 20 pixels of the window would be. It has to move
    // although its stored point is valid.
    far.ReplacePoint("Epoch at", BPoint(screen.right - 20, 100));
    far.ReplaceFloat("Epoch W", 1e30f);
    far.ReplaceFloat("Epoch H", 1e30f);
    // Moved whole onto the screen: only the list that is larger than the screen is cut.
    Simulation* distant = Open(far, "placed");
    windows = Auxiliaries(distant);
    for (size_t i = 0; i < windows.size(); i++) {
        SCOPED_TRACE(TitleOf(windows[i]));
        BRect frame = PlaceOf(windows[i]).frame;
        // The list was given a size far beyond the screen and must be cut, so only the other two
        // have to keep theirs.
        if (windows[i] != distant->EpochAuxiliary()) {
            EXPECT_EQ(BPoint(frame.Width(), frame.Height()), BPoint(placed[i].frame.Width(), placed[i].frame.Height()));
        }
        EXPECT_TRUE(std::isfinite(frame.Width()) && std::isfinite(frame.Height()));
        EXPECT_GE(frame.left, screen.left);
        // Windows pulled back from above stop 24 pixels below the top of the screen, not at its
        // edge.
        EXPECT_GE(frame.top, screen.top + 24);
        EXPECT_LE(frame.right, screen.right);
        EXPECT_LE(frame.bottom, screen.bottom);
    }
}

} // namespace
