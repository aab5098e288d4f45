#pragma once

// The label of a control with a divider (a text control, a menu field): left of the
// divider, keeping a gap before it, aligned as the control says, in the look's text
// colour.

#include "platform/interface/InterfaceDefs.h"

class BView;

void draw_divider_label(
    BView* view, const char* label, alignment align, float divider, float gap, float baseline, bool enabled);
