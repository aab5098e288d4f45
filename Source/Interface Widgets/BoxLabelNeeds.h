#pragma once

// What a box's label asks of the box's layout: how far down its contents start (below the
// label line, or below the border when there is no label) and how wide the box must be to
// show the whole label. Every framed box of the program arranges itself from these.

class BBox;

struct BoxLabelNeeds {
    float topMargin;
    float width;
};

BoxLabelNeeds box_label_needs(const BBox* box);
