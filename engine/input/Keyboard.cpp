/*
 * Translates between keys, their names in control paths and SDL scancodes. One constant table
 * holds all three for each key, and the lookups are linear scans of it that differ only in the
 * column they match and the one they return. They touch no keyboard state, so they can be called
 * in any order.
 */
#include "engine/input/Keyboard.h"

#include <SDL_scancode.h>

#include <array>

#include "engine/input/ControlName.h"

namespace eng {
namespace {

// One row of the table; a new key needs a row here besides its enumerator.
struct KeyInfo {
    Key key;
    // Views a string literal, which lives as long as the program, so NameOf can return it without
    // a copy.
    std::string_view name;
    // A physical position, not the character typed: the key labelled Z on a German keyboard
    // reports SDL_SCANCODE_Y and so becomes Key::Y.
    SDL_Scancode scancode;
};

// The array's size is deduced from the rows, which lets the check below notice an omitted key.
// Scancodes cannot be computed from the enumerators by an offset: SDL places 1 to 9 before 0, on
// the digit row and the numpad alike, while Key starts both at 0.
constexpr std::array kKeys{
    KeyInfo{Key::A, "a", SDL_SCANCODE_A},
    KeyInfo{Key::B, "b", SDL_SCANCODE_B},
    KeyInfo{Key::C, "c", SDL_SCANCODE_C},
    KeyInfo{Key::D, "d", SDL_SCANCODE_D},
    KeyInfo{Key::E, "e", SDL_SCANCODE_E},
    KeyInfo{Key::F, "f", SDL_SCANCODE_F},
    KeyInfo{Key::G, "g", SDL_SCANCODE_G},
    KeyInfo{Key::H, "h", SDL_SCANCODE_H},
    KeyInfo{Key::I, "i", SDL_SCANCODE_I},
    KeyInfo{Key::J, "j", SDL_SCANCODE_J},
    KeyInfo{Key::K, "k", SDL_SCANCODE_K},
    KeyInfo{Key::L, "l", SDL_SCANCODE_L},
    KeyInfo{Key::M, "m", SDL_SCANCODE_M},
    KeyInfo{Key::N, "n", SDL_SCANCODE_N},
    KeyInfo{Key::O, "o", SDL_SCANCODE_O},
    KeyInfo{Key::P, "p", SDL_SCANCODE_P},
    KeyInfo{Key::Q, "q", SDL_SCANCODE_Q},
    KeyInfo{Key::R, "r", SDL_SCANCODE_R},
    KeyInfo{Key::S, "s", SDL_SCANCODE_S},
    KeyInfo{Key::T, "t", SDL_SCANCODE_T},
    KeyInfo{Key::U, "u", SDL_SCANCODE_U},
    KeyInfo{Key::V, "v", SDL_SCANCODE_V},
    KeyInfo{Key::W, "w", SDL_SCANCODE_W},
    KeyInfo{Key::X, "x", SDL_SCANCODE_X},
    KeyInfo{Key::Y, "y", SDL_SCANCODE_Y},
    KeyInfo{Key::Z, "z", SDL_SCANCODE_Z},
    KeyInfo{Key::Digit0, "0", SDL_SCANCODE_0},
    KeyInfo{Key::Digit1, "1", SDL_SCANCODE_1},
    KeyInfo{Key::Digit2, "2", SDL_SCANCODE_2},
    KeyInfo{Key::Digit3, "3", SDL_SCANCODE_3},
    KeyInfo{Key::Digit4, "4", SDL_SCANCODE_4},
    KeyInfo{Key::Digit5, "5", SDL_SCANCODE_5},
    KeyInfo{Key::Digit6, "6", SDL_SCANCODE_6},
    KeyInfo{Key::Digit7, "7", SDL_SCANCODE_7},
    KeyInfo{Key::Digit8, "8", SDL_SCANCODE_8},
    KeyInfo{Key::Digit9, "9", SDL_SCANCODE_9},
    KeyInfo{Key::Space, "space", SDL_SCANCODE_SPACE},
    KeyInfo{Key::Enter, "enter", SDL_SCANCODE_RETURN},
    KeyInfo{Key::Escape, "escape", SDL_SCANCODE_ESCAPE},
    KeyInfo{Key::Tab, "tab", SDL_SCANCODE_TAB},
    KeyInfo{Key::Backspace, "backspace", SDL_SCANCODE_BACKSPACE},
    KeyInfo{Key::Delete, "delete", SDL_SCANCODE_DELETE},
    KeyInfo{Key::Insert, "insert", SDL_SCANCODE_INSERT},
    KeyInfo{Key::Home, "home", SDL_SCANCODE_HOME},
    KeyInfo{Key::End, "end", SDL_SCANCODE_END},
    KeyInfo{Key::PageUp, "pageUp", SDL_SCANCODE_PAGEUP},
    KeyInfo{Key::PageDown, "pageDown", SDL_SCANCODE_PAGEDOWN},
    KeyInfo{Key::LeftArrow, "leftArrow", SDL_SCANCODE_LEFT},
    KeyInfo{Key::RightArrow, "rightArrow", SDL_SCANCODE_RIGHT},
    KeyInfo{Key::UpArrow, "upArrow", SDL_SCANCODE_UP},
    KeyInfo{Key::DownArrow, "downArrow", SDL_SCANCODE_DOWN},
    KeyInfo{Key::LeftShift, "leftShift", SDL_SCANCODE_LSHIFT},
    KeyInfo{Key::RightShift, "rightShift", SDL_SCANCODE_RSHIFT},
    KeyInfo{Key::LeftCtrl, "leftCtrl", SDL_SCANCODE_LCTRL},
    KeyInfo{Key::RightCtrl, "rightCtrl", SDL_SCANCODE_RCTRL},
    KeyInfo{Key::LeftAlt, "leftAlt", SDL_SCANCODE_LALT},
    KeyInfo{Key::RightAlt, "rightAlt", SDL_SCANCODE_RALT},
    KeyInfo{Key::Minus, "minus", SDL_SCANCODE_MINUS},
    KeyInfo{Key::Equals, "equals", SDL_SCANCODE_EQUALS},
    KeyInfo{Key::LeftBracket, "leftBracket", SDL_SCANCODE_LEFTBRACKET},
    KeyInfo{Key::RightBracket, "rightBracket", SDL_SCANCODE_RIGHTBRACKET},
    KeyInfo{Key::Backslash, "backslash", SDL_SCANCODE_BACKSLASH},
    KeyInfo{Key::Semicolon, "semicolon", SDL_SCANCODE_SEMICOLON},
    KeyInfo{Key::Quote, "quote", SDL_SCANCODE_APOSTROPHE},
    KeyInfo{Key::Backquote, "backquote", SDL_SCANCODE_GRAVE},
    KeyInfo{Key::Comma, "comma", SDL_SCANCODE_COMMA},
    KeyInfo{Key::Period, "period", SDL_SCANCODE_PERIOD},
    KeyInfo{Key::Slash, "slash", SDL_SCANCODE_SLASH},
    KeyInfo{Key::F1, "f1", SDL_SCANCODE_F1},
    KeyInfo{Key::F2, "f2", SDL_SCANCODE_F2},
    KeyInfo{Key::F3, "f3", SDL_SCANCODE_F3},
    KeyInfo{Key::F4, "f4", SDL_SCANCODE_F4},
    KeyInfo{Key::F5, "f5", SDL_SCANCODE_F5},
    KeyInfo{Key::F6, "f6", SDL_SCANCODE_F6},
    KeyInfo{Key::F7, "f7", SDL_SCANCODE_F7},
    KeyInfo{Key::F8, "f8", SDL_SCANCODE_F8},
    KeyInfo{Key::F9, "f9", SDL_SCANCODE_F9},
    KeyInfo{Key::F10, "f10", SDL_SCANCODE_F10},
    KeyInfo{Key::F11, "f11", SDL_SCANCODE_F11},
    KeyInfo{Key::F12, "f12", SDL_SCANCODE_F12},
    KeyInfo{Key::Numpad0, "numpad0", SDL_SCANCODE_KP_0},
    KeyInfo{Key::Numpad1, "numpad1", SDL_SCANCODE_KP_1},
    KeyInfo{Key::Numpad2, "numpad2", SDL_SCANCODE_KP_2},
    KeyInfo{Key::Numpad3, "numpad3", SDL_SCANCODE_KP_3},
    KeyInfo{Key::Numpad4, "numpad4", SDL_SCANCODE_KP_4},
    KeyInfo{Key::Numpad5, "numpad5", SDL_SCANCODE_KP_5},
    KeyInfo{Key::Numpad6, "numpad6", SDL_SCANCODE_KP_6},
    KeyInfo{Key::Numpad7, "numpad7", SDL_SCANCODE_KP_7},
    KeyInfo{Key::Numpad8, "numpad8", SDL_SCANCODE_KP_8},
    KeyInfo{Key::Numpad9, "numpad9", SDL_SCANCODE_KP_9},
    KeyInfo{Key::NumpadEnter, "numpadEnter", SDL_SCANCODE_KP_ENTER},
    KeyInfo{Key::NumpadPlus, "numpadPlus", SDL_SCANCODE_KP_PLUS},
    KeyInfo{Key::NumpadMinus, "numpadMinus", SDL_SCANCODE_KP_MINUS},
};
// The 1 stands for Key::None, which has no row: 93 rows plus 1 equal Count, 94. Only the number is
// compared, so each key must still be given a single row with its own name and scancode.
static_assert(kKeys.size() + 1 == static_cast<std::size_t>(Key::Count), "every key has a name");

}  // namespace

// Returns the key of the first row whose name matches, so names must stay unique under
// ControlName::Equal.
std::optional<Key> Keyboard::FromName(std::string_view name) {
    for (const KeyInfo& k : kKeys)
        if (ControlName::Equal(k.name, name)) return k.key;
    return std::nullopt;
}

std::string_view Keyboard::NameOf(Key key) {
    for (const KeyInfo& k : kKeys)
        if (k.key == key) return k.name;
    // Reached for Key::None and Key::Count, which have no row.
    return "none";
}

// Takes a plain int, so the header needs no SDL include. A key returned from here has a value from
// 1 to 93, which is a valid bit index for IsDown and Set.
std::optional<Key> Keyboard::FromScancode(int scancode) {
    for (const KeyInfo& k : kKeys)
        if (k.scancode == scancode) return k.key;
    // SDL_SCANCODE_UNKNOWN has no row either, so it also gives no key.
    return std::nullopt;
}

}  // namespace eng
