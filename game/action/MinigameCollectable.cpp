#include "game/action/MinigameCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"
#include "game/state/ContactTags.h"
#include "game/vehicle/VehicleRocket.h"

void MinigameCollectable::OnTriggerEnter(eng::Collider& other) {
    // The car's colliders sit on its body or on the body's children; the
    // search starts at the collider itself so that both are found, also
    // when the car is placed under a parent of its own.
    const VehicleRocket* car = other.gameObject().GetComponentInParent<VehicleRocket>();
    if (!car) return;
    const bool flipping = car->isFlipingForward || car->isFlipingLeft || car->isFlipingRight || car->isFlipingRearward;
    Collect(flipping, car->isSmashing, car->gameObject());
}

void MinigameCollectable::Collect(bool isFliping, bool isSmashing, eng::GameObject& car) {
    const ContactTag tag = ContactTags::Of(gameObject());
    if ((tag == ContactTag::BlueBox && !isFliping) || (tag == ContactTag::GreenBox && !isSmashing)) return;
    // A touch after the minigame ended (the same step that completed it, or
    // a box thrown about) has nobody to count it.
    MinigameManager* manager = MinigameManager::instance.get();
    Minigame* minigame = manager ? manager->currentMinigame.get() : nullptr;
    if (!minigame) return;
    if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(false);
    minigame->MiniGameCollectableCollected(tag, transform(), isFliping, isSmashing, car);
}
