#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/GamesServices.h"

namespace eng {

// Carries a world's games services and delivers their replies at the start
// of every frame, before any component runs, so a reply to a request made
// in one frame's update arrives in a later frame. A world without this
// system (or with `off`) has no games services.
class GamesServicesSystem : public WorldSystem {
public:
    explicit GamesServicesSystem(std::unique_ptr<GamesServices> services) : services_(std::move(services)) {}

    // Adds the system to `world`, or replaces the services of the one it has.
    static GamesServicesSystem& Install(World& world, std::unique_ptr<GamesServices> services);
    // The services of `world`, or null.
    static GamesServices* Of(const World& world);

    GamesServices* services() const { return services_.get(); }
    void BeginFrame(World&) override {
        if (services_) services_->Pump();
    }

private:
    std::unique_ptr<GamesServices> services_;
};

}  // namespace eng
