/*
 * Recomputes each look's pose from the clock every frame, so no error builds up.
 */
#include "game/scenes/PickupSpinner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void PickupSpinner::LateUpdate() {
    const float t = static_cast<float>(eng::Time::time());
    int i = 0;
    for (eng::Transform* pickup : transform().children()) {
        if (pickup->childCount() == 0 || !pickup->gameObject().activeSelf()) continue;
        eng::Transform& look = *pickup->GetChild(0);
        // A step of 0.35 sets neighbours 14 degrees apart in spin and 0.35 of a cycle in bob;
        // skipped children take no step.
        const float phase = static_cast<float>(i++) * 0.35f;
        look.SetLocalEulerAngles({90.0f, std::fmod(t * degreesPerSecond + phase * 40.0f, 360.0f), 0.0f});
        look.SetLocalPosition({0.0f, bobHeight * std::sin((t * bobPerSecond + phase) * 2.0f * eng::Mathf::PI), 0.0f});
    }
}
