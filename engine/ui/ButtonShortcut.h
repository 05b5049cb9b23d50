#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace eng {

// A key that presses the button on the same object, as a click would:
// the button's own rules (interactable or not) still apply.
class ButtonShortcut : public Component {
public:
    Key key = Key::None;

    void Update() override;
};

}  // namespace eng
