#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
class Transform;
}

class VehicleRocket;

// What a player reads of a rocket from the chase camera: the flame's
// particle systems (this object's and its children's) sized by the thrust
// the car's upgrades give, and a pool of light laid on the ground under
// the nozzle while the flame burns, fading as the car climbs away from it.
// Purely a picture: it adds no collider and pushes nothing.
class RocketFlame : public eng::Component {
public:
    // The light's discs, laid flat on whatever the ray down meets.
    eng::Handle<eng::Transform> groundLight;
    float lightSize = 2.4f;      // across, at full thrust and on the ground
    float lightReach = 4.0f;     // the light is gone this far above the ground
    float lightFadeRate = 8.0f;  // per second, in and out

    void Start() override;
    void LateUpdate() override;

    // 0 for the car's weakest rocket, 1 for its fully upgraded one.
    static float ThrustShare(const VehicleRocket& rocket, float mass);
    // The flame's size against its template's: three quarters for the
    // weakest rocket up to a quarter more for the strongest.
    static float SizeFor(float thrustShare) { return 0.75f + 0.5f * thrustShare; }

private:
    struct Original {
        eng::Handle<eng::ParticleSystem> system;
        eng::ParticleSystem::Range speed;
        eng::ParticleSystem::Range size;
    };
    void ApplySize(float size);
    void PlaceLight(float size);

    std::vector<Original> originals_;
    float appliedSize_ = 0.0f;
    float shown_ = 0.0f;
};
