#include "game/action/MinigameCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"
#include "game/vehicle/VehicleRocket.h"

void MinigameCollectable::OnTriggerEnter(eng::Collider& other) {
    // The car's colliders sit on its body's children, or on the body itself.
    const eng::Transform* from = other.transform().parent() ? other.transform().parent() : &other.transform();
    const VehicleRocket* car = from->gameObject().GetComponentInParent<VehicleRocket>();
    if (!car) return;
    const bool flipping =
        car->isFlipingForward || car->isFlipingLeft || car->isFlipingRight || car->isFlipingRearward;
    Collect(flipping, car->isSmashing, car->gameObject());
}

void MinigameCollectable::Collect(bool isFliping, bool isSmashing, eng::GameObject& car) {
    const std::string& tag = gameObject().tag();
    if ((tag == "BlueBox" && !isFliping) || (tag == "GreenBox" && !isSmashing)) return;
    // A touch after the minigame ended (the same step that completed it, or
    // a box thrown about) has nobody to count it.
    MinigameManager* manager = MinigameManager::instance.get();
    Minigame* minigame = manager ? manager->currentMinigame.get() : nullptr;
    if (!minigame) return;
    if (auto* collider = gameObject().GetComponent<eng::Collider>()) collider->SetEnabled(false);
    minigame->MiniGameCollectableCollected(tag, transform(), isFliping, isSmashing, car);
}
