/*
 * Looks up the scene's settings component; a scene without one counts as not showing models.
 */
#include "game/vehicle/CarSceneSettings.h"

#include "engine/core/World.h"

const CarSceneSettings* CarSceneSettings::Find(const eng::World& world) { return world.FindFirst<CarSceneSettings>(); }

bool CarSceneSettings::ShowsModels(const eng::World& world) {
    const CarSceneSettings* settings = Find(world);
    return settings && settings->showModel;
}
