/*
 * Gives each kind of change a bit of its own, so that several fit in one word: MASS_CHANGED |
 * TIME_CHANGED is 0x42, and & picks either out again. A new flag needs a bit that is still free,
 * above 0x20000.
 */
#pragma once

// What changed, as a word of bits that travels from the model to the observers.

inline constexpr long NAME_CHANGED = 0x1;
inline constexpr long MASS_CHANGED = 0x2;
inline constexpr long RADIUS_CHANGED = 0x4;
inline constexpr long POSITION_CHANGED = 0x8;
inline constexpr long VELOCITY_CHANGED = 0x10;
inline constexpr long TRAIL_DISC_CHANGED = 0x20;
inline constexpr long TIME_CHANGED = 0x40;
inline constexpr long CUTOFF_CHANGED = 0x80;
inline constexpr long EPOCH_NAMES_CHANGED = 0x100;
inline constexpr long CALC_SETTINGS_CHANGED = 0x200;
inline constexpr long SYSTEM_REMOVED = 0x400;
inline constexpr long SYSTEM_ADDED = 0x800;
inline constexpr long EPOCH_REMOVED = 0x1000;
inline constexpr long EPOCH_ADDED = 0x2000;
inline constexpr long FOCUS_SYSTEM_CHANGED = 0x4000;
inline constexpr long FOCUS_EPOCH_CHANGED = 0x8000;
inline constexpr long ANIMATION_CHANGED = 0x10000;
inline constexpr long RELATIVE_TO_CHANGED = 0x20000;
// -1 has every bit set, so it passes the test for each flag, later additions included.
inline constexpr long ALL_CHANGED = -1;
