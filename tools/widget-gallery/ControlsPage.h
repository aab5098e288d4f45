#pragma once

// The gallery's page of sliders and small controls: the cutoff box, a logarithmic box for
// the animation's segment length, the centre-of-mass and axis boxes, the first body's trail
// colour, trail switch and name, a wrapped text, and Undo and Redo buttons (Ctrl+Z and
// Ctrl+Shift+Z). Every edit goes through the model's undo chain; the page redisplays its
// controls whenever the model tells it of a change.

#include "GalleryPage.h"

class COMBox;
class CutoffBox;
class LogIntBox;
class MyCheckBox;
class MyColorControl;
class TextBox;

class ControlsPage : public GalleryPage {
public:
    explicit ControlsPage(GalleryModel* model);

    bool CommitChanges() override;

private:
    void Redisplay() override;

    CutoffBox* cutoff;
    LogIntBox* segment;
    COMBox* com;
    MyColorControl* trailColor;
    MyCheckBox* trailOn;
    TextBox* name;
};
