/*
 * Translates SDL's mouse state, modifier state, key symbols and text into the kit's masks and key
 * bytes. A key press can arrive by two routes, as a key event and as text input. With Ctrl held,
 * sdl_key_bytes gives the letter and sdl_text_characters gives nothing; a plain letter goes the
 * other way round, so neither is delivered twice.
 */
#include "platform/server/sdl/SdlInput.h"

#include "platform/interface/InterfaceDefs.h"

uint32 sdl_buttons(uint32 state)
{
    uint32 buttons = 0;
    if (state & SDL_BUTTON_LMASK)
        buttons |= B_PRIMARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_RMASK)
        buttons |= B_SECONDARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_MMASK)
        buttons |= B_TERTIARY_MOUSE_BUTTON;
    return buttons;
}

uint32 sdl_modifiers(uint16 mod)
{
    uint32 modifiers = 0;
    if (mod & KMOD_SHIFT)
        modifiers |= B_SHIFT_KEY;
    // The command key is Ctrl.
    if (mod & KMOD_CTRL)
        modifiers |= B_COMMAND_KEY | B_CONTROL_KEY;
    if (mod & KMOD_ALT)
        modifiers |= B_OPTION_KEY;
    if (mod & KMOD_CAPS)
        modifiers |= B_CAPS_LOCK;
    if (mod & KMOD_GUI)
        modifiers |= B_MENU_KEY;
    return modifiers;
}

std::string sdl_key_bytes(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return std::string(1, B_ENTER);
    case SDLK_TAB:
        return std::string(1, B_TAB);
    case SDLK_ESCAPE:
        return std::string(1, B_ESCAPE);
    case SDLK_BACKSPACE:
        return std::string(1, B_BACKSPACE);
    case SDLK_DELETE:
        return std::string(1, B_DELETE);
    case SDLK_LEFT:
        return std::string(1, B_LEFT_ARROW);
    case SDLK_RIGHT:
        return std::string(1, B_RIGHT_ARROW);
    case SDLK_UP:
        return std::string(1, B_UP_ARROW);
    case SDLK_DOWN:
        return std::string(1, B_DOWN_ARROW);
    case SDLK_HOME:
        return std::string(1, B_HOME);
    case SDLK_END:
        return std::string(1, B_END);
    case SDLK_PAGEUP:
        return std::string(1, B_PAGE_UP);
    case SDLK_PAGEDOWN:
        return std::string(1, B_PAGE_DOWN);
    case SDLK_INSERT:
        return std::string(1, B_INSERT);
    default:
        break;
    }
    // F1 to F12 all give the same byte; the scan code that the server passes along with it tells
    // them apart.
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return std::string(1, B_FUNCTION_KEY);
    // Ctrl+C gives "c", the key's own symbol, and not the control code 3. Space and symbols beyond
    // ASCII fall through to the empty string.
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) && key.sym > ' ' && key.sym < 127)
        return std::string(1, (char)key.sym);
    return std::string();
}

std::vector<std::string> utf8_characters(const char* text)
{
    std::vector<std::string> characters;
    // Null gives an empty list. "aé" (61 C3 A9) gives "a" and "é", as A9 has the top bits 10 of a
    // continuation byte.
    for (const char* at = text; at && *at;) {
        const char* next = at + 1;
        while (*next && ((unsigned char)*next & 0xc0) == 0x80)
            next++;
        characters.emplace_back(at, next);
        at = next;
    }
    return characters;
}

std::vector<std::string> sdl_text_characters(const char* text, uint32 modifiers)
{
    if (modifiers & B_COMMAND_KEY)
        return {};
    return utf8_characters(text);
}
