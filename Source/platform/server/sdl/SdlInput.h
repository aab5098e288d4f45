#pragma once

// SDL's input in the kit's terms: buttons, modifiers, and the bytes of B_KEY_DOWN.

#include "platform/support/SupportDefs.h"

#include <SDL.h>

#include <string>
#include <vector>

uint32 sdl_buttons(uint32 state);
uint32 sdl_modifiers(uint16 mod);
// The bytes of a key that SDL reports as a key rather than as text: the non-printing keys,
// and any key pressed with Ctrl or Alt. Empty for keys that arrive as text.
std::string sdl_key_bytes(const SDL_Keysym& key);
// The characters of a UTF-8 text, one string each.
std::vector<std::string> utf8_characters(const char* text);
// The characters of SDL's text input, each to become a B_KEY_DOWN, under the kit's
// modifiers: none while the command key is held, for those keys are shortcuts, which the
// key event carried.
std::vector<std::string> sdl_text_characters(const char* text, uint32 modifiers);
