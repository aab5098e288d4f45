#pragma once

// The small live simulation that the gallery's widgets edit: one epoch of two bodies, the
// portal focused on the first body, an undo chain and a calculator for the animation
// settings. The portal's notices are on, so observers hear every edit.

#include "commands/UndoChain.h"
#include "engine/TaylorCalculator.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <vector>

class GalleryModel {
public:
    GalleryModel();
    ~GalleryModel();
    GalleryModel(const GalleryModel&) = delete;
    GalleryModel& operator=(const GalleryModel&) = delete;

    EpochPortal* Portal() { return &portal; }
    UndoChain* Chain() { return &chain; }

private:
    // The chain goes before the epoch tree, as in the simulation window.
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    TaylorCalculator calculator;
};
