#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace eng {

// A named set of actions of an action asset, enabled and disabled together.
class InputActionMap {
public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    std::vector<InputAction>& actions() { return actions_; }
    const std::vector<InputAction>& actions() const { return actions_; }

    // By name without regard to case; null when the map has no such action.
    InputAction* FindAction(std::string_view name);

    void Enable();
    void Disable();

private:
    friend class InputActionAsset;

    std::string name_;
    std::string id_;
    std::vector<InputAction> actions_;
};

}  // namespace eng
