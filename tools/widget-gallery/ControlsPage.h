#pragma once

// The gallery's page of sliders and small controls: the cutoff box, a logarithmic box for
// the animation's segment length, the centre-of-mass and axis boxes, the first body's trail
// colour, trail switch and name, a wrapped text, and Undo and Redo buttons (Ctrl+Z and
// Ctrl+Shift+Z). Every edit goes through the model's undo chain; the page redisplays its
// controls whenever the model tells it of a change.

#include "model/Observer.h"
#include "platform/interface/Window.h"

#include <atomic>

class COMBox;
class CutoffBox;
class GalleryModel;
class LogIntBox;
class MyCheckBox;
class MyColorControl;
class TextBox;

class ControlsPage : public BWindow, public Observer {
public:
    explicit ControlsPage(GalleryModel* model);
    ~ControlsPage() override;

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    void Changed(long flags) override;
    bool CommitChanges() override;

private:
    void Redisplay();

    GalleryModel* model;
    std::atomic<long> pendingFlags { 0 };
    CutoffBox* cutoff;
    LogIntBox* segment;
    COMBox* com;
    MyColorControl* trailColor;
    MyCheckBox* trailOn;
    TextBox* name;
};
