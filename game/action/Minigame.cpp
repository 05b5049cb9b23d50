/*
 * Keeps what the minigames share: the count of collectables taken, the run number that ties
 * routines to one play, and the spawning and clearing of objects. SpawnInContainer puts its
 * objects under one container, which is how EndMinigame finds them again.
 */
#include "game/action/Minigame.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/action/MinigameManager.h"

void Minigame::StartMinigame() {
    eng::Log::Info("Minigame started.");
    currentCollectablesCollected = 0;
    ++run_;
}

bool Minigame::IsRunning(int run) const {
    const MinigameManager* manager = MinigameManager::instance.get();
    // The number tells a restart from the earlier play; the manager's current minigame tells that
    // the play has ended, as an end leaves the number unchanged.
    return run == run_ && manager && manager->currentMinigame.get() == this;
}

eng::GameObject* Minigame::SpawnInContainer(const eng::Prefab& prefab, eng::Vector3 position) {
    eng::Transform* container = collectablesContainer.get();
    if (!BF_ASSERT(container && prefab,
                   gameObject().name() + ": no " + (container ? "template" : "container") + " for a collectable"))
        return nullptr;
    eng::GameObject& spawned = world().Instantiate(prefab, container);
    spawned.transform().SetPositionAndRotation(position, eng::Quaternion::identity());
    return &spawned;
}

void Minigame::EndMinigame() {
    eng::Transform* container = collectablesContainer.get();
    if (!BF_ASSERT(container, gameObject().name() + ": no container for its collectables")) return;
    // Walks a copy of the list, so the loop does not depend on whether Destroy changes the
    // children.
    for (eng::Transform* child : std::vector<eng::Transform*>(container->children()))
        world().Destroy(child->gameObject());
}

std::optional<eng::Vector3> Minigame::NextTarget(eng::Vector3) const {
    if (currentCollectablesCollected < 0 ||
        static_cast<std::size_t>(currentCollectablesCollected) >= collectablesPositionsCurrent.size())
        return std::nullopt;
    // With 2 taken, entry 2 is the third collectable, the one now due.
    return collectablesPositionsCurrent[static_cast<std::size_t>(currentCollectablesCollected)];
}
