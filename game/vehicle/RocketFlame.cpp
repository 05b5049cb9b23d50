/*
 * Scales a flame's particle systems by the rocket's thrust and lays a light on the surface below.
 * Start records each system's speed and size before anything is scaled, and ApplySize works from
 * that record. Each LateUpdate derives the size afresh, eases shown_ towards 1 or 0 as the flame
 * emits or not, and passes the size to PlaceLight, which combines it with shown_ and the height
 * above the surface.
 */
#include "game/vehicle/RocketFlame.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

eng::ParticleSystem::Range Scaled(eng::ParticleSystem::Range r, float k) { return {r.min * k, r.max * k}; }

}  // namespace

float RocketFlame::ThrustShare(const VehicleRocket& rocket, float mass) {
    const float weakest = mass * rocket.upgrades.minRocketContinuosForceCoef;
    const float strongest = mass * rocket.upgrades.maxRocketContinuosForceCoef;
    // Equal coefficients or a zero mass leave no range to divide by, so the rocket counts as full
    // strength.
    if (strongest <= weakest) return 1.0f;
    // With mass 1000 and coefficients 10 and 30 the range is 10000 to 30000; a force of 15000
    // gives 0.25, which SizeFor turns into 0.875.
    return std::clamp((rocket.rocketContinuosForce - weakest) / (strongest - weakest), 0.0f, 1.0f);
}

void RocketFlame::Start() {
    for (eng::ParticleSystem* system : gameObject().GetComponentsInChildren<eng::ParticleSystem>(true))
        originals_.push_back({system, system->main.startSpeed, system->main.startSize});
    if (eng::Transform* light = groundLight.get()) light->gameObject().SetActive(false);
}

void RocketFlame::LateUpdate() {
    // Without a rocket or a body above it the flame keeps its full-thrust size, 1.25.
    float size = SizeFor(1.0f);
    const VehicleRocket* rocket = gameObject().GetComponentInParent<VehicleRocket>();
    const eng::Rigidbody* body = gameObject().GetComponentInParent<eng::Rigidbody>();
    if (rocket && body) size = SizeFor(ThrustShare(*rocket, body->mass()));
    // appliedSize_ starts at 0 and SizeFor gives at least 0.75 here, so the first frame applies a
    // size.
    if (size != appliedSize_) ApplySize(size);
    const eng::ParticleSystem* flame = gameObject().GetComponent<eng::ParticleSystem>();
    const float target = flame && flame->isEmitting() ? 1.0f : 0.0f;
    const float change = lightFadeRate * eng::Time::deltaTime();
    shown_ = target > shown_ ? std::min(target, shown_ + change) : std::max(target, shown_ - change);
    PlaceLight(size);
}

void RocketFlame::ApplySize(float size) {
    for (const Original& o : originals_)
        if (eng::ParticleSystem* system = o.system.get()) {
            // Scaling the recorded ranges, not the current ones, keeps repeated size changes from
            // multiplying together.
            system->main.startSpeed = Scaled(o.speed, size);
            system->main.startSize = Scaled(o.size, size);
        }
    appliedSize_ = size;
}

// The ray skips the car itself and every trigger (coins, pads), so the
// light lies on the floor, a ramp or a wall the flame points at.
void RocketFlame::PlaceLight(float size) {
    eng::Transform* light = groundLight.get();
    if (!BF_ASSERT(light, "RocketFlame: no ground light")) return;
    eng::RaycastHit hit;
    const eng::PhysicsSystem* physics = world().GetSystem<eng::PhysicsSystem>();
    // A fully faded light skips the ray, and hit is read further down only when the ray met
    // something.
    const bool lit =
        shown_ > 0.0f && physics &&
        physics->Raycast(transform().position(), eng::Vector3::down(), hit, lightReach, eng::PhysicsSystem::kAllLayers,
                         eng::QueryTriggers::Ignore, gameObject().GetComponentInParent<eng::Rigidbody>());
    light->gameObject().SetActive(lit);
    if (!lit) return;
    // The light weakens evenly with height: fully shown, 1 m up with a reach of 4, strength is
    // 0.75, and at size 1 the disc is 2.4 * 0.75 = 1.8 across.
    const float strength = shown_ * (1.0f - hit.distance / lightReach);
    // The small lift along the normal keeps the disc from lying in the same plane as the surface
    // and flickering against it.
    light->SetPositionAndRotation(hit.point + hit.normal * 0.03f,
                                  eng::Quaternion::FromToRotation(eng::Vector3::up(), hit.normal));
    // The lower bound keeps the scale from collapsing to zero at the very end of the reach or the
    // fade.
    const float across = std::max(lightSize * size * strength, 0.01f);
    light->SetLocalScale({across, 1.0f, across});
}
