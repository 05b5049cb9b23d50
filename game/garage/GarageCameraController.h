#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Switches between the garage's camera sets: after a switch exactly the
// chosen set is active (none for an index outside the list).
class GarageCameraController : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> gameObjects;

    void ActivateObjectByIndex(int index);
};
