#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

struct CarData;
namespace eng {
class Slider;
}

// The car's nitrous store. It refills while the rocket is not burning and
// drains while it is; an impulse pays its whole cost at once, a continuous
// burn needs its whole start cost in store but pays only a tenth of it,
// then drains by the second. The content stays within 0..maxNitrous and
// shows on the scene's first slider, whose width follows the capacity.
class NitrousSystem : public eng::Component {
public:
    enum ConsumptionType { Impulse = 0, ContinuousStart = 1 };

    float maxNitrous = 100.0f;
    float currentNitrous = 0.0f;
    float refillRate = 5.0f;
    float depletionRate = 10.0f;
    // Costs as negative amounts: entry 0 an impulse, entry 1 a continuous
    // start.
    std::vector<float> nitroConsumptions;
    bool isUsingNitrous = false;

    void Start() override;
    void FixedUpdate() override;

    bool CheckNitrousChange(int type);
    void UseNitrous(bool use) { isUsingNitrous = use; }
    bool CheckUseNitrous() const { return currentNitrous > 5.0f; }

    // Capacity and refill rate from the car's nitrous upgrades: one unit of
    // capacity per upgrade plus one, and a refill rate that moves toward
    // the drain rate as the car is upgraded.
    void ApplyUpgrades(const CarData& car, int upgradesLimit);
    // Width of the nitrous bar for a capacity, so a bigger store shows as
    // a longer bar.
    static float BarWidth(float capacity) { return capacity * 8.51f + 18.6f; }

    // Advances the store by `dt` seconds.
    void Tick(float dt);

private:
    // The nitrous bar: the scene's first slider, sized to the capacity.
    void SetUpBar();

    eng::Handle<eng::Slider> nitrousSlider;
};
