/*
 * Gives a MyFilePanel an area, a corner with a width and height in font units, and reads back the
 * frame its window takes and the area it reports. The fixture owns one panel at a time.
 */
#include "unit/interface/WindowFixture.h"

#include "app/MyFilePanel.h"
#include "platform/interface/Font.h"

namespace {

class MyFilePanelTest : public WindowTest {
protected:
    // The panel goes first, then the wait lets its window leave the server before the rest of the
    // fixture is torn down.
    ~MyFilePanelTest() override
    {
        panel.reset();
        SpinUntil([&] { return server.CountWindows() == 0; });
    }

    MyFilePanel* Make()
    {
        panel = std::make_unique<MyFilePanel>(B_SAVE_PANEL);
        return panel.get();
    }
    BRect Frame()
    {
        BWindow* window = panel->Window();
        window->Lock();
        BRect frame = window->Frame();
        window->Unlock();
        return frame;
    }

    std::unique_ptr<MyFilePanel> panel;
};

TEST_F(MyFilePanelTest, TheAreaIsKeptInFontUnitsOfAtLeastSixteen)
{
    float u = MyFilePanel::FontUnit();
    EXPECT_EQ(u, std::max(be_plain_font->Size(), 16.0f));
    MyFilePanel* filePanel = Make();
    filePanel->SetArea(PanelArea { BPoint(40, 50), 25.0f, 20.0f });
    // With a unit of 16 the frame runs from 40 to 40 + 400 = 440 across and from 50 to 50 + 320 =
    // 370 down.
    EXPECT_EQ(Frame(), BRect(40, 50, 40 + 25 * u, 50 + 20 * u));
    PanelArea area = filePanel->GetArea();
    EXPECT_EQ(area.corner, BPoint(40, 50));
    EXPECT_FLOAT_EQ(area.width, 25.0f);
    EXPECT_FLOAT_EQ(area.height, 20.0f);
}

TEST_F(MyFilePanelTest, AnAreaOffTheScreenIsBroughtBackOntoIt)
{
    MyFilePanel* filePanel = Make();
    float minWidth, maxWidth, minHeight, maxHeight;
    filePanel->Window()->Lock();
    filePanel->Window()->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
    filePanel->Window()->Unlock();
    // The screen is 800 by 600.
    filePanel->SetArea(PanelArea { BPoint(5000, -300), 20.0f, 15.0f });
    BRect frame = Frame();
    // A margin of 5 is kept at the right edge, 799 - 5 = 794, and the left edge leaves room for at
    // least the minimum width before it.
    EXPECT_LE(frame.left, 799 - 5 - minWidth);
    EXPECT_GE(frame.top, 24);
    EXPECT_LE(frame.right, 794);
    EXPECT_LE(frame.bottom, 594);
}

} // namespace
