/*
 * Adds CarSceneSettings to the caller's object and changes two values; the rest keep the
 * component's defaults.
 */
#include "game/scenes/ShowroomSettings.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/CarSceneSettings.h"

CarSceneSettings& ShowroomSettings::Place(eng::GameObject& sceneObject) {
    auto& settings = sceneObject.AddComponent<CarSceneSettings>();
    settings.showModel = true;
    settings.brakeLightIdle = 1.0f;
    return settings;
}
