#include "WindowFixture.h"

#include "platform/interface/Bitmap.h"

#include <thread>

namespace {

// A view that a window thread redraws while a drawing thread draws lines into it and into
// a bitmap behind it, as a display's drawing thread does.
class TrailView : public BView {
public:
    TrailView(BRect frame)
        : BView(frame, "trails", B_FOLLOW_ALL, B_WILL_DRAW | B_PULSE_NEEDED)
    {
    }
    void Draw(BRect) override
    {
        draws++;
        SetHighColor(0, 0, 255);
        FillRect(BRect(0, 0, 2, 2));
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == 'inva')
            Invalidate();
    }
    int32 draws = 0;
};

TEST_F(WindowTest, DrawingFromAPlainThreadUnderTheLockWhileTheWindowWorks)
{
    auto* window = new BWindow(BRect(0, 0, 199, 199), "Display", B_DOCUMENT_WINDOW, B_ASYNCHRONOUS_CONTROLS);
    auto* view = new TrailView(window->Bounds());
    window->AddChild(view);
    window->SetPulseRate(1000);
    BBitmap bitmap(BRect(0, 0, 199, 199), B_RGB32, true);
    BView* bitmapView = new BView(bitmap.Bounds(), "bitmap view", B_FOLLOW_ALL, 0);
    bitmap.AddChild(bitmapView);
    // Redraws bring the trails back from the bitmap.
    view->SetViewBitmap(&bitmap);
    Open(window);

    constexpr int32 BATCHES = 300;
    std::atomic<bool> done { false };
    std::thread drawer([&] {
        for (int32 batch = 0; batch < BATCHES; batch++) {
            ASSERT_TRUE(window->Lock());
            ASSERT_TRUE(bitmap.Lock());
            for (BView* target : { static_cast<BView*>(view), bitmapView }) {
                target->BeginLineArray(128);
                for (int32 i = 0; i < 128; i++) {
                    float y = (float)((batch + i) % 190) + 5;
                    target->AddLine(BPoint(10, y), BPoint(190, y), make_color(0, 255, 0));
                }
                target->EndLineArray();
            }
            bitmapView->Sync();
            bitmap.Unlock();
            view->Sync();
            window->Unlock();
        }
        done = true;
    });
    BMessenger messenger(view);
    for (int32 i = 0; i < 2000 && !done; i++)
        messenger.SendMessage('inva');
    EXPECT_TRUE(SpinUntil([&] { return done.load(); }, std::chrono::seconds(60)));
    drawer.join();
    InputRobot::WaitIdle(window);
    window->Lock();
    EXPECT_GT(view->draws, 1);
    window->Unlock();
    // The lines the thread drew reached the screen, and stay there after the window redrew.
    EXPECT_EQ(ScreenPixel(window, 100, 100) & 0x00ff00, 0x00ff00u);
    Close(window);
}

// A display's drawing thread flushes before it lets its window go, every batch: a request
// to flush posted as it drew would wake the window thread for nothing, and then again as
// it waited for the lock.
TEST_F(WindowTest, AThreadDrawingUnderTheLockAsksTheWindowToFlushOnlyForWhatItLeftUnflushed)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "Display", B_DOCUMENT_WINDOW, 0);
    auto* view = new BView(window->Bounds(), "view", B_FOLLOW_ALL, 0);
    window->AddChild(view);
    // Never run, the window is locked by the thread that made it, and queues what is posted.
    window->Unlock();
    std::thread drawer([&] {
        for (bool flush : { true, false }) {
            ASSERT_TRUE(window->Lock());
            int32 queued = window->CountQueuedMessages();
            view->FillRect(BRect(0, 0, 9, 9));
            EXPECT_EQ(window->CountQueuedMessages(), queued) << "asked while the lock is held";
            if (flush)
                view->Flush();
            window->Unlock();
            EXPECT_EQ(window->CountQueuedMessages(), queued + (flush ? 0 : 1))
                << (flush ? "flushed" : "left unflushed");
        }
    });
    drawer.join();
    Close(window);
}

} // namespace
