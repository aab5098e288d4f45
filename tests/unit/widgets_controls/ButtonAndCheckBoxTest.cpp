// The push button's own size and target, and the check box that edits a model switch
// through its factory.

#include "WidgetFixture.h"

#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "commands/EditFactories.h"
#include "model/NumberText.h"
#include "platform/app/Looper.h"

#include <atomic>
#include <cmath>

namespace {

constexpr uint32 PRESSED = 'prsd';
constexpr uint32 TOGGLED = 'tggl';

// Counts the PRESSED messages it handles on its own thread. The count is atomic because the test
// thread reads it without holding the looper's lock.
class CountingLooper : public BLooper {
public:
    void MessageReceived(BMessage* message) override
    {
        if (message->what == PRESSED)
            pressed++;
    }
    std::atomic<int> pressed { 0 };
};

using ButtonTest = WidgetTest;

// A labelled button is its string width plus 12 wide and its rounded line height plus 12 high, and
// the default button of the window gains 6 more each way. The second button, with the same label,
// shows that the extra room goes to the default button alone.
TEST_F(ButtonTest, SizesItselfToItsLabelWithRoomForTheDefaultRing)
{
    auto* button = Add(new MyButton("go", "Go", PRESSED, nullptr));
    auto* other = Add(new MyButton("other", "Go", PRESSED, nullptr));
    auto* blank = Add(new MyButton("blank", nullptr, PRESSED, nullptr));
    Locked(window, [&] {
        font_height metrics;
        button->GetFontHeight(&metrics);
        float width, height;
        button->GetPreferredSize(&width, &height);
        EXPECT_FLOAT_EQ(width, button->StringWidth("Go") + 12);
        EXPECT_FLOAT_EQ(height, (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading) + 12);
        EXPECT_FLOAT_EQ(button->Bounds().Width(), width);

        window->SetDefaultButton(button);
        float defaultWidth, defaultHeight;
        button->GetPreferredSize(&defaultWidth, &defaultHeight);
        EXPECT_FLOAT_EQ(defaultWidth, width + 6);
        EXPECT_FLOAT_EQ(defaultHeight, height + 6);
        // A null pointer for the height is allowed when just the width is wanted.
        other->GetPreferredSize(&defaultWidth, nullptr);
        EXPECT_FLOAT_EQ(defaultWidth, width);

        float blankWidth, blankHeight, kitWidth, kitHeight;
        blank->GetPreferredSize(&blankWidth, &blankHeight);
        // The qualified call goes past MyButton's override to the kit's own size for the same
        // view, which a button without a label must take over unchanged.
        blank->BButton::GetPreferredSize(&kitWidth, &kitHeight);
        EXPECT_EQ(blankWidth, kitWidth);
        EXPECT_EQ(blankHeight, kitHeight);
    });
}

TEST_F(ButtonTest, AClickReachesTheTargetGivenOrElseTheWindow)
{
    auto* looper = new CountingLooper;
    looper->Run();
    auto* aimed = Add(new MyButton("aimed", "Aimed", PRESSED, looper));
    auto* plain = Add(new MyButton("plain", "Plain", new BMessage(PRESSED)));
    // Made off screen, as every such button is, until its holder places it.
    Locked(window, [&] {
        aimed->MoveTo(0, 0);
        plain->MoveTo(0, 60);
    });
    Show();

    robot.Click(aimed, BPoint(5, 5));
    // The looper handles the message on its own thread, so the count has to be waited for. Once it
    // has arrived, the zero count at the window shows that the message went to the looper instead.
    EXPECT_TRUE(SpinUntil([&] { return looper->pressed == 1; }));
    EXPECT_EQ(ReceivedCount(PRESSED), 0u);
    robot.Click(plain, BPoint(5, 5));
    EXPECT_EQ(ReceivedCount(PRESSED), 1u);
    // Still one, so the plain button's click went to the window and not to the looper as well.
    EXPECT_EQ(looper->pressed, 1);
    // Quit needs the looper locked and deletes it, so no delete follows and the pointer is dead
    // afterwards.
    looper->Lock();
    looper->Quit();
}

class CheckBoxTest : public WidgetTest {
protected:
    // The box takes over the factory; a null one is accepted and leaves the box with no model to
    // edit.
    MyCheckBox* MakeBox(std::unique_ptr<CommandFactory<bool>> factory)
    {
        return Add(
            new MyCheckBox(BRect(10, 10, 150, 30), "com", "Upon \"Go\"", new BMessage(TOGGLED), std::move(factory)));
    }
};

TEST_F(CheckBoxTest, AClickEditsTheModelBeforeTheMessageAndUndoesAsOneStep)
{
    first->SetCOMOnGo(false);
    MyCheckBox* box = MakeBox(MakeCOMOnGoFactory(&portal));
    // Each TOGGLED message adds the model's switch as it stands at that moment. Comparing with a
    // vector of one true therefore checks two things: that the model was edited before the message
    // arrived, and that the message came once.
    std::vector<bool> modelAtMessage;
    window->onMessage = [&](BMessage* message) {
        if (message->what == TOGGLED)
            modelAtMessage.push_back(portal.FocusEpoch()->COMOnGo());
    };
    Show();

    robot.Click(box, BPoint(5, 5));
    EXPECT_TRUE(first->COMOnGo());
    EXPECT_EQ(modelAtMessage, std::vector<bool> { true });
    EXPECT_EQ(chain.CountCommands(), 1);

    chain.Undo();
    EXPECT_FALSE(first->COMOnGo());
    // Undo changes the model but not the box, which goes on showing the old state until Redisplay
    // reads the model again.
    Locked(window, [&] {
        EXPECT_EQ(box->Value(), B_CONTROL_ON);
        box->Redisplay();
        EXPECT_EQ(box->Value(), B_CONTROL_OFF);
    });
    chain.Redo();
    EXPECT_TRUE(first->COMOnGo());
    // The count covers undone and redone steps alike, so one here also means that the Redisplay
    // above added no step.
    EXPECT_EQ(chain.CountCommands(), 1);
}

TEST_F(CheckBoxTest, RedisplayShowsTheModelWithoutMakingACommand)
{
    // Set directly on the model and not through a command, so the chain is still empty when the
    // box is redisplayed.
    first->SetCOMOnGo(true);
    MyCheckBox* box = MakeBox(MakeCOMOnGoFactory(&portal));
    Show();
    Locked(window, [&] {
        box->Redisplay();
        EXPECT_EQ(box->Value(), B_CONTROL_ON);
        // The second call finds the box already agreeing with the model and must leave it on, not
        // toggle it.
        box->Redisplay();
        EXPECT_EQ(box->Value(), B_CONTROL_ON);
    });
    EXPECT_EQ(chain.CountCommands(), 0);
    EXPECT_EQ(ReceivedCount(TOGGLED), 0u);
}

TEST_F(CheckBoxTest, WithoutAFactoryItIsAPlainCheckBox)
{
    MyCheckBox* box = MakeBox(nullptr);
    Show();
    robot.Click(box, BPoint(5, 5));
    Locked(window, [&] {
        EXPECT_EQ(box->Value(), B_CONTROL_ON);
        // With no factory there is no model to read, so Redisplay keeps what the click set.
        box->Redisplay();
        EXPECT_EQ(box->Value(), B_CONTROL_ON);
    });
    EXPECT_EQ(ReceivedCount(TOGGLED), 1u);
    EXPECT_EQ(chain.CountCommands(), 0);
}

} // namespace
