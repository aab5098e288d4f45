#pragma once

// The messages that reach a number or vector box from its parts and its window.

#include "platform/support/SupportDefs.h"

// The number box's text was entered.
inline constexpr uint32 NUMBER_ENTERED = 'setv';
// One component of a vector box was entered.
inline constexpr uint32 X_ENTERED = 'setx';
inline constexpr uint32 Y_ENTERED = 'sety';
inline constexpr uint32 Z_ENTERED = 'setz';
// A unit was chosen from the box's unit menu.
inline constexpr uint32 UNIT_CHOSEN = 'unit';
// The keyboard focus left the box's focus group.
inline constexpr uint32 FOCUS_LOST = 'lost';
