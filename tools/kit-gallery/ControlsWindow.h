#pragma once

// The gallery's window of controls: buttons, check boxes, radio buttons, sliders, a colour
// control, string views, boxes and a list in a scroll view, each in its states, with a
// line at the bottom that says what the last control sent. The end-to-end test drags its
// first slider and clicks its check box and radio buttons at the places given here.

#include "platform/interface/Window.h"

#include <memory>
#include <vector>

class BStringItem;
class BStringView;

class ControlsWindow : public BWindow {
public:
    ControlsWindow();
    void MessageReceived(BMessage* message) override;

private:
    void AddButtons(BView* root);
    void AddChoices(BView* root);
    void AddSliders(BView* root);
    void AddColors(BView* root);
    void AddList(BView* root);

    BStringView* status;
    // The list leaves its items to the window.
    std::vector<std::unique_ptr<BStringItem>> items;
};
