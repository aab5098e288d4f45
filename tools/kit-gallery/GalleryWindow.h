#pragma once

// The gallery's window: the shapes, a panel to click and a field to type into.

#include "platform/interface/Window.h"

class GalleryWindow : public BWindow {
public:
    GalleryWindow();
    bool QuitRequested() override;
};
