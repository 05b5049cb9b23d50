#pragma once

#include "engine/core/Component.h"

namespace eng {
class World;
}

// How the cars of a scene behave there, set by the scene on an object of
// its own. A scene that places none drives its cars; the garage shows its
// car on the platform as a still model with its brake lights full on. The
// cars read it when they are created.
class CarSceneSettings : public eng::Component {
public:
    static constexpr float kDrivenBrakeLightIdle = 0.3f;

    // A show model: no skills, no constraints on its body, no nitrous.
    bool showModel = false;
    // Brake light level while not braking.
    float brakeLightIdle = kDrivenBrakeLightIdle;

    // The loaded scene's settings; null where the scene placed none.
    static const CarSceneSettings* Find(const eng::World& world);
    static bool ShowsModels(const eng::World& world);
};
