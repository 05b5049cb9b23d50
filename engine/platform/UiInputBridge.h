#pragma once

union SDL_Event;

namespace eng {

class UiSystem;

// Hands the window's pointer and text events to the user interface: the
// mouse as pointer 0, each finger as its own pointer (finger positions
// scaled to window pixels), typed text and backspace to the focused field,
// arrows and the d-pad as navigation, Enter and Escape as submit and
// cancel, and pad A / B as submit and cancel once a control is selected.
// Every event still reaches the input system as well.
class UiInputBridge {
public:
    static void Forward(const SDL_Event& event, UiSystem& ui);
};

}  // namespace eng
