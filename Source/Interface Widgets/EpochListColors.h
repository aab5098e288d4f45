/*
 * Opaque constants that EpochListItem draws with: an enabled and a greyed shade for plain and
 * branch rows, the selection fill and the star.
 */
#pragma once

// The colours of the epoch list's rows.

#include "platform/support/GraphicsDefs.h"

inline constexpr rgb_color BLACK = { 0, 0, 0, 255 };
inline constexpr rgb_color DARK_BLUE = { 0, 0, 129, 255 };
inline constexpr rgb_color INACTIVE_GREY = { 127, 127, 127, 255 };
inline constexpr rgb_color INACTIVE_BLUE = { 127, 127, 192, 255 };
inline constexpr rgb_color DARK_RED = { 105, 0, 0, 255 };
inline constexpr rgb_color LIST_SELECT_GREY = { 178, 178, 178, 255 };
