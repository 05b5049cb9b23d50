#pragma once

union SDL_Event;

namespace eng {

class UiSystem;

// Hands the window's pointer and text events to the user interface: the
// mouse as pointer 0, each finger as its own pointer (finger positions
// scaled to window pixels), typed text and backspace to the focused field.
// Tab (or a pad's back button) selects a control; while one is selected,
// arrows and the d-pad move between controls, Enter / pad A press it and
// Escape / pad B cancel. Every event still reaches the input system too.
class UiInputBridge {
public:
    static void Forward(const SDL_Event& event, UiSystem& ui);
};

}  // namespace eng
