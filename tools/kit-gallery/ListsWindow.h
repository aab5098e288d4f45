#pragma once

// The gallery's window of lists: a hierarchical column list of epochs with their times,
// and buttons that open an open panel and a save panel. A file chosen in the save panel is
// written, so that a test can see it arrive; the last outcome shows below the buttons.

#include "platform/columnlist/CLVEasyItem.h"
#include "platform/interface/Window.h"

#include <memory>
#include <vector>

class BFilePanel;
class BStringView;
class ColumnListView;

class ListsWindow : public BWindow {
public:
    ListsWindow();
    ~ListsWindow() override;

    void MessageReceived(BMessage* message) override;

private:
    void Opened(BMessage* message);
    void Saved(BMessage* message);

    ColumnListView* list;
    BStringView* status;
    std::vector<std::unique_ptr<CLVEasyItem>> items;
    std::unique_ptr<BFilePanel> openPanel;
    std::unique_ptr<BFilePanel> savePanel;
};
