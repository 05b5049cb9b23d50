#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class HardCurrencyManager;
class SoftCurrencyFarmingManager;
namespace eng {
class Collider;
}

// What the car does with what it touches in the action phase: coins and
// hard currency go to their managers, water sends the car to the respawn,
// and solid hits shake the camera by how hard they were, with sparks on
// the middling ones. It reacts whatever the state of the car's skills.
class CarContacts : public eng::Component {
public:
    static constexpr int kPickupLayer = 8;
    // Impact speeds (m/s) above which the small, medium and big shakes play.
    static constexpr float kImpactMin = 10.0f;
    static constexpr float kImpactMedium = 20.0f;
    static constexpr float kImpactMax = 30.0f;
    static constexpr float kSparksLifetime = 3.0f;

    eng::Handle<SoftCurrencyFarmingManager> softCurrencyFarmingManager;
    eng::Handle<HardCurrencyManager> hardCurrencyManager;
    eng::Prefab pSPrefabMetalImpact;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void EnterWater(const eng::Collider& water);
    void TakePickup(eng::Collider& pickup);
    void ShakeByImpact(const eng::Collision& collision);
    void Sparks(const eng::Collision& collision);
};
