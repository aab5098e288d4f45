#pragma once

// The layout the display's request windows share: a root view filling the window, with
// the box at the top and the Cancel and Use buttons below it at the right, Use the
// default button.

class BBox;
class BButton;
class BWindow;

void lay_out_requester(BWindow* window, BBox* box, BButton* cancel, BButton* use);
