/*
 * Makes the pickup bursts from one shared recipe, so that they differ only in name, colour,
 * particle count, speed and size.
 */
#include "game/scenes/PickupEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/scenes/BurstEffect.h"

namespace {

// A quick, small burst from the pickup's centre.
eng::Prefab Burst(const std::string& name, eng::Color color, int count, float speed, float size) {
    // Captured by value because the parameters are gone once Burst returns. Speed and size run
    // from half to full: the coin's 4 becomes 2 to 4.
    return {name, [=](eng::GameObject& o) {
                BurstEffect::AddTo(
                    o, {color, count, {speed * 0.5f, speed}, {size * 0.5f, size}, {0.35f, 0.7f}, 0.3f, 0.6f});
            }};
}

}  // namespace

eng::Prefab PickupEffects::CoinCollected() {
    return Burst("CoinCollectedBurst", {1.0f, 0.82f, 0.25f, 1.0f}, 18, 4.0f, 0.25f);
}

eng::Prefab PickupEffects::CarPartCollected() {
    return Burst("CarPartCollectedBurst", {0.3f, 1.0f, 0.92f, 1.0f}, 36, 7.0f, 0.35f);
}

eng::Prefab PickupEffects::HardCurrencyCollected() {
    return Burst("HardCurrencyCollectedBurst", {0.72f, 0.45f, 1.0f, 1.0f}, 32, 6.0f, 0.4f);
}
