#pragma once

// What every page of the gallery does as the simulation window will: it observes the
// model, redisplays its controls when told of a change, commits their pending edits before
// any command runs, tells a box when the keyboard focus has left it, and offers Undo and
// Redo (buttons, Ctrl+Z and Ctrl+Shift+Z). Closing a page quits the gallery.

#include "Interface Widgets/FocusRegistry.h"
#include "model/Observer.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"

#include <atomic>

class GalleryModel;

class GalleryPage : public BWindow, public Observer {
public:
    GalleryPage(BRect frame, const char* title, GalleryModel* model);
    ~GalleryPage() override;

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    void Changed(long flags) override;

protected:
    // Shows the model in every control.
    virtual void Redisplay() = 0;
    // Starts observing and shows the model: the last step of a page's constructor.
    void StartObserving();
    // The Undo and Redo buttons at the page's bottom left.
    void AddUndoRedo(BView* root);

    GalleryModel* Model() const { return model; }
    FocusRegistry* Registry() { return &registry; }

private:
    GalleryModel* model;
    FocusRegistry registry;
    std::atomic<long> pendingFlags { 0 };
};

template <typename V>
V* place_view(BView* root, V* view, float x, float y)
{
    root->AddChild(view);
    view->MoveTo(x, y);
    return view;
}
