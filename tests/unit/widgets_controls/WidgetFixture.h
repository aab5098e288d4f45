#pragma once

// A shown window on the headless server over a small simulation: a container epoch with
// one epoch "First" of two bodies, its portal and undo chain, and the application object
// with the program's own labels. The window keeps every
// message that reaches it. Controls added to it edit the model through factories bound to
// the portal; between robot steps (each waits until the window is idle) the test reads the
// model and the controls directly, locking the window for the controls.

#include "unit/interface/WindowFixture.h"

#include "app/SimApp.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "support/Locked.h"

#include <functional>
#include <vector>

class RecordingWindow : public BWindow {
public:
    RecordingWindow()
        : BWindow(BRect(100, 100, 599, 399), "Widgets", B_TITLED_WINDOW, 0)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        received.push_back(*message);
        if (onMessage)
            onMessage(message);
    }

    std::vector<BMessage> received;
    // Run on the window's thread for each message, to see the model as the window does.
    std::function<void(BMessage*)> onMessage;
};

class WidgetTest : public WindowTest {
protected:
    // The window may be of a kind of the test's own; it is made once the server is set.
    using WindowMaker = RecordingWindow* (*)();
    explicit WidgetTest(WindowMaker makeWindow = [] { return new RecordingWindow(); })
        : portal(&chain, &container)
        , window(makeWindow())
    {
        first = new Epoch;
        first->SetName("First");
        container.AddChild(first);
        for (long long id = 1; id <= 2; id++) {
            auto* body
                = new Body("Body", id, rgb_color { 10, 20, 30, 255 }, rgb_color { 40, 50, 60, 255 }, ORIGIN_SYSTEM_ID);
            body->SetPosition(ThreeVector((double)id, 0, 0));
            first->RootSystem()->AddChild(body);
        }
        portal.SetEpochTo(first);
        portal.SetSystemFromID(1);
    }
    ~WidgetTest() override
    {
        if (window)
            Close(window);
    }

    template <typename V>
    V* Add(V* view)
    {
        window->AddChild(view);
        return view;
    }
    void Show()
    {
        Open(window);
        robot.Activate(window);
    }
    size_t ReceivedCount(uint32 what) const
    {
        size_t count = 0;
        for (const BMessage& message : window->received)
            count += message.what == what;
        return count;
    }

    SimApp app;
    // The chain goes before the epoch tree, as in the simulation window.
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    Epoch* first;
    RecordingWindow* window;
};
