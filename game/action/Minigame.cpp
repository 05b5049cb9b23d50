#include "game/action/Minigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void Minigame::StartMinigame() {
    eng::Log::Info("Minigame started.");
    currentCollectablesCollected = 0;
}

void Minigame::EndMinigame() {
    eng::Transform* container = collectablesContainer.get();
    if (!container) return;
    for (eng::Transform* child : std::vector<eng::Transform*>(container->children()))
        world().Destroy(child->gameObject());
}
