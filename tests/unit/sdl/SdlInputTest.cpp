// SDL's keys, modifiers, buttons and text in the kit's terms: pure translations, checked
// without a display.

#include "platform/server/sdl/SdlInput.h"
#include "platform/interface/InterfaceDefs.h"

#include <gtest/gtest.h>

namespace {

// The cases vary only the key symbol and the modifiers; the other fields, the scancode among them,
// stay zero.
SDL_Keysym Key(SDL_Keycode sym, uint16 mod = KMOD_NONE)
{
    SDL_Keysym key {};
    key.sym = sym;
    key.mod = mod;
    return key;
}

// Keys with a control meaning give their one byte whatever the modifier: Tab with Shift and Right
// with Ctrl come out as they would alone. F1 and F12 share one byte, so the byte doesn't tell
// function keys apart, and F13 gives none. Space stays empty even with Ctrl, unlike the letters.
TEST(SdlInput, KeysBecomeTheBytesOfKeyDown)
{
    // A braced constant makes a string of one byte, while an empty string means that the key
    // yields no key down of its own.
    struct Case {
        SDL_Keycode sym;
        uint16 mod;
        std::string bytes;
    } cases[] = {
        { SDLK_RETURN, KMOD_NONE, { B_ENTER } },
        { SDLK_KP_ENTER, KMOD_NONE, { B_ENTER } },
        { SDLK_TAB, KMOD_LSHIFT, { B_TAB } },
        { SDLK_ESCAPE, KMOD_NONE, { B_ESCAPE } },
        { SDLK_BACKSPACE, KMOD_NONE, { B_BACKSPACE } },
        { SDLK_DELETE, KMOD_NONE, { B_DELETE } },
        { SDLK_LEFT, KMOD_NONE, { B_LEFT_ARROW } },
        { SDLK_RIGHT, KMOD_LCTRL, { B_RIGHT_ARROW } },
        { SDLK_UP, KMOD_NONE, { B_UP_ARROW } },
        { SDLK_DOWN, KMOD_NONE, { B_DOWN_ARROW } },
        { SDLK_HOME, KMOD_NONE, { B_HOME } },
        { SDLK_END, KMOD_NONE, { B_END } },
        { SDLK_PAGEUP, KMOD_NONE, { B_PAGE_UP } },
        { SDLK_PAGEDOWN, KMOD_NONE, { B_PAGE_DOWN } },
        { SDLK_INSERT, KMOD_NONE, { B_INSERT } },
        { SDLK_F1, KMOD_NONE, { B_FUNCTION_KEY } },
        { SDLK_F12, KMOD_NONE, { B_FUNCTION_KEY } },
        // With Ctrl or Alt a printing key is a shortcut and comes as a key; without, it comes
        // as text, and the key itself says nothing.
        { SDLK_q, KMOD_LCTRL, "q" },
        { SDLK_s, KMOD_RALT, "s" },
        { SDLK_EXCLAIM, KMOD_RCTRL, "!" },
        { SDLK_q, KMOD_NONE, "" },
        { SDLK_q, KMOD_LSHIFT, "" },
        { SDLK_SPACE, KMOD_LCTRL, "" },
        { SDLK_LSHIFT, KMOD_LSHIFT, "" },
        { SDLK_F13, KMOD_NONE, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl_key_bytes(Key(c.sym, c.mod)), c.bytes) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
}

// Left and right keys fall together on one kit bit, and Num Lock has no bit, so it gives 0.
TEST(SdlInput, ModifiersAndButtonsInTheKitsTerms)
{
    // The last case mixes sides: left Shift, right Ctrl and left Alt give four kit bits from three
    // keys, since Ctrl brings two.
    struct Case {
        uint16 mod;
        uint32 modifiers;
    } cases[] = {
        { KMOD_NONE, 0 },
        { KMOD_LSHIFT, B_SHIFT_KEY },
        { KMOD_RSHIFT, B_SHIFT_KEY },
        // Ctrl is the command key too.
        { KMOD_LCTRL, B_COMMAND_KEY | B_CONTROL_KEY },
        { KMOD_RALT, B_OPTION_KEY },
        { KMOD_CAPS, B_CAPS_LOCK },
        { KMOD_LGUI, B_MENU_KEY },
        { KMOD_NUM, 0 },
        { KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT, B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl_modifiers(c.mod), c.modifiers) << c.mod;

    EXPECT_EQ(sdl_buttons(0), 0u);
    EXPECT_EQ(sdl_buttons(SDL_BUTTON_LMASK), (uint32)B_PRIMARY_MOUSE_BUTTON);
    // SDL's right button is the kit's secondary and the middle one its tertiary; held together,
    // both bits are set.
    EXPECT_EQ(
        sdl_buttons(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), (uint32)(B_SECONDARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON));
    // An extra side button has no counterpart and is dropped instead of being passed on as a stray
    // bit.
    EXPECT_EQ(sdl_buttons(SDL_BUTTON_X1MASK), 0u);
}

// Text is cut at UTF-8 character boundaries, never inside a character.
TEST(SdlInput, TextComesAsOneKeyDownACharacterSaveWithTheCommandKey)
{
    using Characters = std::vector<std::string>;
    EXPECT_EQ(sdl_text_characters("a", 0), (Characters { "a" }));
    EXPECT_EQ(sdl_text_characters("A", B_SHIFT_KEY), (Characters { "A" }));
    // Ten bytes become four strings, of one, two, three and four bytes. The option key doesn't
    // hold text back.
    EXPECT_EQ(sdl_text_characters("h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8D", B_OPTION_KEY),
        (Characters { "h", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8C\x8D" }));
    // Empty and null text both give an empty list.
    EXPECT_EQ(sdl_text_characters("", 0), Characters {});
    EXPECT_EQ(sdl_text_characters(nullptr, 0), Characters {});
    // With the command key down, sdl_key_bytes already yields "q" for the key, so the text must
    // yield nothing or the letter would arrive twice.
    EXPECT_EQ(sdl_text_characters("q", B_COMMAND_KEY | B_CONTROL_KEY), Characters {});
}

} // namespace
