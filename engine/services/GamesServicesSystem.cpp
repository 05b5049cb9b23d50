/*
 * Attaches games services to a world through a system that owns them. Installing again swaps the
 * services inside the existing system, so references to the system stay valid.
 */
#include "engine/services/GamesServicesSystem.h"

#include "engine/core/World.h"

namespace eng {

GamesServicesSystem& GamesServicesSystem::Install(World& world, std::unique_ptr<GamesServices> services) {
    if (auto* existing = world.GetSystem<GamesServicesSystem>()) {
        existing->services_ = std::move(services);
        return *existing;
    }
    return world.AddSystem<GamesServicesSystem>(std::move(services));
}

// Null covers both a world without the system and one installed with null services.
GamesServices* GamesServicesSystem::Of(const World& world) {
    const auto* system = world.GetSystem<GamesServicesSystem>();
    return system ? system->services() : nullptr;
}

}  // namespace eng
