/*
 * Fills a temporary folder with known entries, opens a file panel on it and offers helpers that
 * find the panel's views by name, click them and read its rows and messages. Make must come first,
 * because the other panel helpers use the pointer it sets. They hold the window's lock only while
 * reading a view and release it before any input is sent, since the window's thread needs it to
 * respond.
 */
#pragma once

// A file panel on a headless server, in a temporary folder of known entries, with a looper
// that writes down what the panel sends.

#include "Recorder.h"

#include "support/TempFolder.h"
#include "unit/interface/WindowFixture.h"

#include "platform/app/AppDefs.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/filepanel/FilePanel.h"
#include "platform/interface/filepanel/FilePanelItem.h"
#include "platform/storage/Path.h"

#include <filesystem>
#include <memory>

class FilePanelTest : public WindowTest {
protected:
    FilePanelTest()
    {
        folder.Write("alpha.txt", "alpha");
        folder.Write("beta.txt", "b");
        // By byte value the capital G would sort ahead of alpha, so this name shows whether the
        // list ignores case.
        folder.Write("Gamma.orv", std::string(3000, 'g'));
        folder.Write(".hidden", "");
        std::filesystem::create_directory(folder / "sub");
        folder.Write("sub/inner.txt", "inner");
    }
    ~FilePanelTest() override
    {
        // The panel goes before the recorder, which is the target of its messages.
        panel.reset();
        recorder->Lock();
        recorder->Quit();
        // A question the panel asked closes on its own thread; the server must outlive it.
        SpinUntil([&] { return server.CountWindows() == 0; });
    }

    BFilePanel* Make(file_panel_mode mode, bool multiple = true, BMessage* message = nullptr,
        BRefFilter* filter = nullptr, const char* start = nullptr)
    {
        BMessenger target(recorder);
        entry_ref ref;
        // A null start means the temporary folder.
        BPath(start ? start : folder.Path().c_str()).GetRef(&ref);
        panel = std::make_unique<BFilePanel>(mode, &target, &ref, 0, multiple, message, filter);
        return panel.get();
    }
    BWindow* Show()
    {
        panel->Show();
        InputRobot::WaitIdle(panel->Window());
        return panel->Window();
    }
    template <typename V = BView>
    V* Find(const char* name)
    {
        BWindow* window = panel->Window();
        window->Lock();
        auto* view = dynamic_cast<V*>(window->FindView(name));
        window->Unlock();
        return view;
    }
    ColumnListView* List() { return Find<ColumnListView>("entries"); }
    std::vector<std::string> Names()
    {
        ColumnListView* list = List();
        list->Window()->Lock();
        std::vector<std::string> names;
        for (int32 i = 0; i < list->CountItems(); i++)
            names.push_back(static_cast<FilePanelItem*>(list->ItemAt(i))->Ref().name);
        list->Window()->Unlock();
        return names;
    }
    BPoint Row(int32 row)
    {
        ColumnListView* list = List();
        list->Window()->Lock();
        BRect frame = list->ItemFrame(row);
        list->Window()->Unlock();
        return BPoint(30, (frame.top + frame.bottom) / 2);
    }
    void DoubleClick(BView* view, BPoint where)
    {
        BPoint at = InputRobot::ScreenPoint(view, where);
        server.MouseDown(at);
        server.MouseUp(at);
        server.MouseDown(at);
        server.MouseUp(at);
        // Moves the clock on so that a later press is not counted together with these.
        server.AdvanceClock(1000000);
        InputRobot::WaitIdle(view->Window());
    }
    void ClickButton(const char* name)
    {
        BView* button = Find(name);
        button->Window()->Lock();
        BRect bounds = button->Bounds();
        button->Window()->Unlock();
        robot.Click(button, BPoint(bounds.Width() / 2, bounds.Height() / 2));
    }
    bool Showing() { return panel->IsShowing() && server.IsVisible(panel->Window()->ServerId()); }
    static std::vector<std::string> RefNames(const BMessage& message, const char* field = "refs")
    {
        std::vector<std::string> names;
        entry_ref ref;
        // FindRef fails past the last reference, which ends the loop; a missing field gives an
        // empty list.
        for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++)
            names.push_back(ref.name);
        return names;
    }
    std::string FolderPath(const BMessage& message)
    {
        entry_ref ref;
        if (message.FindRef("directory", &ref) != B_OK)
            return "";
        return ref.Path();
    }

    TempFolder folder;
    // A looper deletes itself when it quits, so the destructor locks and quits this one and does
    // not delete it.
    Recorder* recorder = new Recorder();
    std::unique_ptr<BFilePanel> panel;
};
