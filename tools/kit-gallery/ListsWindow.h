#pragma once

// The gallery's window of lists: a hierarchical column list of epochs with their times.

#include "platform/columnlist/CLVEasyItem.h"
#include "platform/interface/Window.h"

#include <memory>
#include <vector>

class ColumnListView;

class ListsWindow : public BWindow {
public:
    ListsWindow();
    ~ListsWindow() override;

private:
    ColumnListView* list;
    std::vector<std::unique_ptr<CLVEasyItem>> items;
};
