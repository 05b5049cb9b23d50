#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class CarPartManager;
class HardCurrencyManager;
class MinigameManager;
class SoftCurrencyFarmingManager;
namespace eng {
class Collider;
}

// What the car does with what it touches in the action phase: coins, hard
// currency and car parts go to their managers, entry points start minigames and
// their approach zones show the idle effect, water sends the car to the
// respawn, domes throw it back, and solid hits shake the camera by how
// hard they were, with sparks on the middling ones. It reacts whatever
// the state of the car's skills.
class CarContacts : public eng::Component {
public:
    // Impact speeds (m/s) above which the small, medium and big shakes play.
    static constexpr float kImpactMin = 10.0f;
    static constexpr float kImpactMedium = 20.0f;
    static constexpr float kImpactMax = 30.0f;
    static constexpr float kSparksLifetime = 3.0f;

    eng::Handle<SoftCurrencyFarmingManager> softCurrencyFarmingManager;
    eng::Handle<HardCurrencyManager> hardCurrencyManager;
    eng::Handle<CarPartManager> carPartManager;
    eng::Handle<MinigameManager> minigameManager;
    eng::Prefab pSPrefabMetalImpact;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void EnterWater(const eng::Collider& water);
    void TakePickup(eng::Collider& pickup);
    void HitDome(const eng::Collision& collision);
    void ShakeByImpact(const eng::Collision& collision);
    void Sparks(const eng::Collision& collision);
};
