#pragma once

// A file panel whose area is kept in font units, so that it keeps its proportions when the
// plain font's size changes between runs.

#include "app/AppPreferences.h"
#include "platform/interface/filepanel/FilePanel.h"
#include "platform/support/Rect.h"

class MyFilePanel : public BFilePanel {
public:
    using BFilePanel::BFilePanel;

    // The plain font's size, but at least 16.
    static float FontUnit();

    // Moves and resizes the panel's window to frame, kept on its screen.
    void SetFrame(BRect frame);
    // The frame from a left-top corner and a size in font units.
    void SetArea(const PanelArea& area);
    PanelArea GetArea() const;
};
