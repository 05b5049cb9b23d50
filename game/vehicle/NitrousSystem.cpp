/*
 * Holds the car's nitrous and decides whether a rocket use can be paid for. Start takes the
 * capacity from the selected car's upgrades, fills the store and sizes the bar. From then on each
 * physics step drains or refills it according to isUsingNitrous, which CheckNitrousChange sets
 * when a continuous burn is asked for and UseNitrous sets directly.
 */
#include "game/vehicle/NitrousSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/state/CarData.h"
#include "game/state/DataController.h"
#include "game/vehicle/CarSceneSettings.h"
#include "game/vehicle/SelectedCar.h"
#include "game/vehicle/UpgradeForces.h"

void NitrousSystem::Start() {
    if (CarSceneSettings::ShowsModels(world())) return;
    const CarData* car = SelectedCar::Of(DataController::instance);
    if (car)
        ApplyUpgrades(*car, DataController::instance->No2UpgradesLimit);
    else if (!DataController::instance)
        eng::Log::Warning("No se ha encontrado Data Controller en la clase Nitrous System");
    else
        eng::Log::Warning("NitrousSystem: " + SelectedCar::Missing(DataController::instance) +
                          "; the store keeps its scene capacity");
    // Has to follow ApplyUpgrades, which changes the capacity, and precede SetUpBar, which shows
    // the content.
    currentNitrous = maxNitrous;
    SetUpBar();
}

void NitrousSystem::SetUpBar() {
    nitrousSlider = world().FindFirst<eng::Slider>();
    eng::Slider* bar = nitrousSlider.get();
    if (!bar) return;  // the garage's car on show has no bar
    bar->SetMaxValue(maxNitrous);
    bar->SetValue(currentNitrous);
    if (auto* rect = bar->gameObject().GetComponent<eng::RectTransform>())
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, BarWidth(maxNitrous));
}

void NitrousSystem::ApplyUpgrades(const CarData& car, int upgradesLimit) {
    // Four upgrades give a capacity of 5, and a bar 5 * 8.51 + 18.6 = 61.15 wide.
    maxNitrous = static_cast<float>(car.currentNitroUpgrades) + 1.0f;  // no int overflow at INT_MAX
    float t = UpgradeForces::ProgressOf(maxNitrous, upgradesLimit);
    // With rates of 5 and 10, a `t` of 0.5 gives 7.5. It builds on the current refillRate, so a
    // second call would raise it again.
    refillRate = refillRate + (depletionRate - refillRate) * t;
}

// The store fills and burns with the physics steps, so that whether the
// rocket can fire is the same at any frame rate.
void NitrousSystem::FixedUpdate() { Tick(eng::Time::deltaTime()); }

void NitrousSystem::Tick(float dt) {
    currentNitrous += (isUsingNitrous ? -depletionRate : refillRate) * dt;
    // Running empty stops at 0 but leaves isUsingNitrous set.
    currentNitrous = eng::Mathf::Clamp(currentNitrous, 0.0f, maxNitrous);
    if (eng::Slider* bar = nitrousSlider.get()) bar->SetValue(currentNitrous);
}

// Pays as well as checks: a true result means the cost has been taken.
bool NitrousSystem::CheckNitrousChange(int type) {
    // Also keeps negative values away from the cast to an index below.
    if (type != Impulse && type != ContinuousStart) return false;
    if (static_cast<std::size_t>(type) >= nitroConsumptions.size()) {
        // A car without a price for this use must not get it for free.
        eng::Log::Error("NitrousSystem: no nitrous cost for use " + std::to_string(type));
        if (type == ContinuousStart) isUsingNitrous = false;
        return false;
    }
    const float cost = nitroConsumptions[static_cast<std::size_t>(type)];
    switch (type) {
        case Impulse:
            if (currentNitrous < std::fabs(cost)) return false;
            currentNitrous += cost;
            return true;
        case ContinuousStart:
            // With a cost of -20 the store must hold 20, but the start takes 2. A refused start
            // also ends a burn already running.
            isUsingNitrous = currentNitrous >= std::fabs(cost);
            if (isUsingNitrous) currentNitrous += cost / 10.0f;
            return isUsingNitrous;
        default: return false;
    }
}
