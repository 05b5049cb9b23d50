#pragma once

union SDL_Event;

namespace eng {

class UiSystem;

// Hands the window's pointer and text events to the user interface: the
// mouse as pointer 0, each finger as its own pointer (finger positions
// scaled to window pixels), typed text and backspace to the focused field.
// Tab (Shift+Tab backwards) moves the focus through the controls; while
// one has it, arrows move between controls, Enter presses it and Escape
// cancels. The pad reaches the UI only while a panel has claimed
// navigation (EventSystem::ClaimNavigation): then the d-pad moves, A
// presses and B cancels; otherwise every pad button belongs to the game.
// Every event still reaches the input system too.
class UiInputBridge {
public:
    static void Forward(const SDL_Event& event, UiSystem& ui);
};

}  // namespace eng
