#pragma once

// The gallery's page of number boxes and menus: the first body's mass, radius, position and
// velocity and the epoch's time, each with its unit menu, and the order chosen from a
// right-aligned pop-up menu. Type a value and press Enter, or leave the box, or choose a
// unit: the model changes by one undo step.

#include "GalleryPage.h"

class MyMenuField;
class NumberBox;
class VectorBox;

class MenusPage : public GalleryPage {
public:
    explicit MenusPage(GalleryModel* model);

    bool CommitChanges() override;

private:
    void Redisplay() override;

    NumberBox* mass;
    NumberBox* radius;
    VectorBox* position;
    VectorBox* velocity;
    NumberBox* time;
    MyMenuField* order;
};
