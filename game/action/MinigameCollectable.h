#pragma once

#include "engine/core/Component.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

// The trigger on every collectable a minigame spawns. It lets the car's
// touch through by skill (a blue box wants a flip, a green box a smash),
// counts it once by switching its own collider off, and hands it to the
// running minigame.
class MinigameCollectable : public eng::Component {
public:
    // The car's skills are read from the VehicleRocket above the entering
    // collider; anything else that enters is ignored.
    void OnTriggerEnter(eng::Collider& other) override;
    // The car touched this collectable while flipping and/or smashing.
    void Collect(bool isFliping, bool isSmashing, eng::GameObject& car);
};
