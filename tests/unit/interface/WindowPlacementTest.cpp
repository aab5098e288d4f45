#include "WindowFixture.h"

#include "platform/interface/WindowPlacement.h"

namespace {

TEST(WindowPlacement, TitleWidthIsTheBoldTextAndTheTab)
{
    EXPECT_FLOAT_EQ(title_width(""), 58.0f);
    EXPECT_FLOAT_EQ(title_width("Projection of Orbit"), be_bold_font->StringWidth("Projection of Orbit") + 58.0f);
}

TEST_F(WindowTest, ConfineKeepsAFrameOnTheWindowsScreen)
{
    server.SetScreens({ BRect(0, 0, 999, 799), BRect(1000, 0, 1799, 599) });
    struct Case {
        BRect wanted;
        float minWidth, minHeight;
        BRect result;
    } cases[] = {
        // Already inside: only the top margin under the screen's top applies.
        { BRect(100, 100, 400, 300), 0, 0, BRect(100, 100, 400, 300) },
        // Past the right and bottom edges: trimmed to 5 pixels inside.
        { BRect(900, 700, 1100, 900), 0, 0, BRect(900, 700, 994, 794) },
        // The minimum size moves the frame left and up first.
        { BRect(900, 700, 1100, 900), 200, 100, BRect(794, 694, 994, 794) },
        // Above and left of the screen: brought 5 pixels right and 24 down.
        { BRect(-50, -20, 150, 80), 0, 0, BRect(5, 24, 205, 124) },
    };
    for (const Case& c : cases) {
        auto* window = new BWindow(BRect(10, 10, 60, 60), "placed", B_TITLED_WINDOW, 0);
        confine_to_frame_and_screen(window, c.wanted, c.minWidth, c.minHeight);
        EXPECT_EQ(window->Frame(), c.result) << c.wanted.left << "," << c.wanted.top;
        window->Quit();
    }
    // A window on the second screen is kept on that one.
    auto* window = new BWindow(BRect(1100, 100, 1200, 200), "right", B_TITLED_WINDOW, 0);
    confine_to_frame_and_screen(window, BRect(1700, 500, 1900, 700), 0, 0);
    EXPECT_EQ(window->Frame(), BRect(1700, 500, 1794, 594));
    window->Quit();
}

} // namespace
