#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A control that raises `onClick` when pressed and released over it, when
// submitted while selected, or when a script clicks it by name, and only
// while it is interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    // Presses the button now if it is interactable.
    void Press();

    void OnClick() override { Press(); }
    void Activate() override { Press(); }
};

}  // namespace eng
