/*
 * Exercises the application object against its windows and the clipboard against the test's
 * server. Quitting asks the windows in turn and ends at the first refusal, and clipboard changes
 * reach the server on Commit, which needs the clipboard's lock.
 */
#include "WindowFixture.h"

#include "platform/app/Application.h"
#include "platform/interface/Clipboard.h"

namespace {

class Refusing : public BWindow {
public:
    Refusing(BRect frame, bool refuses)
        : BWindow(frame, "w", B_TITLED_WINDOW, 0)
        , refuses(refuses)
    {
    }
    bool QuitRequested() override { return !refuses; }
    bool refuses;
};

TEST_F(WindowTest, TheApplicationKnowsItsWindowsAndAsksThemBeforeQuitting)
{
    BApplication app("application/x-vnd.trevale-InterfaceTest");
    auto* first = new Refusing(BRect(0, 0, 99, 99), false);
    auto* second = new Refusing(BRect(200, 0, 299, 99), true);
    Open(first);
    Open(second);
    ASSERT_EQ(app.CountWindows(), 2);
    EXPECT_EQ(app.WindowAt(0), first);
    EXPECT_EQ(app.WindowAt(1), second);
    EXPECT_EQ(app.WindowAt(2), nullptr);

    // Made while the window still exists, because the pointer must not be used once the window has
    // quit; the messenger can still be asked whether its target is there.
    BMessenger firstMessenger(nullptr, first);
    // The second window refuses: the quit stops there, after the first one went.
    EXPECT_FALSE(app.QuitRequested());
    EXPECT_FALSE(firstMessenger.IsValid());
    EXPECT_EQ(app.CountWindows(), 1);
    // The flag is changed under the window's lock, since QuitRequested reads it.
    second->Lock();
    second->refuses = false;
    second->Unlock();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.CountWindows(), 0);
}

TEST_F(WindowTest, TheClipboardGoesThroughTheServer)
{
    server.SetClipboardText("from elsewhere");
    ASSERT_TRUE(be_clipboard->Lock());
    const void* bytes = nullptr;
    ssize_t size = 0;
    ASSERT_EQ(be_clipboard->Data()->FindData("text/plain", B_ANY_TYPE, &bytes, &size), B_OK);
    EXPECT_EQ(std::string(static_cast<const char*>(bytes), (size_t)size), "from elsewhere");
    be_clipboard->Clear();
    // The size of 6 covers the characters of the text without a terminating zero.
    be_clipboard->Data()->AddData("text/plain", B_MIME_STRING_TYPE, "1.5 AU", 6, false);
    EXPECT_EQ(be_clipboard->Commit(), B_OK);
    be_clipboard->Unlock();
    EXPECT_EQ(server.ClipboardText(), "1.5 AU");
    // The lock was given up above, so this Commit is refused.
    EXPECT_EQ(be_clipboard->Commit(), B_NOT_ALLOWED);
}

} // namespace
