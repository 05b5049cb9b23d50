/*
 * Turns a car name and a wheel name into a display-only copy of that car. Build looks up the car
 * template, instantiates it as a temporary source, swaps its wheels when the second name is known,
 * and copies the mesh parts below its root into a new object with one shared material. The source
 * is destroyed before the batch closes, and the caller gets the copy, or null when the car name
 * matches nothing.
 */
#include "game/scenes/GhostCarBody.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/CarModels.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/Paint.h"
#include "game/scenes/WheelModels.h"

namespace {

eng::Prefab CarNamed(const std::string& name) {
    // The arena's car is matched by its template name, the others by display name. It is tried
    // first, so it wins a tie; no match gives an empty prefab, which tests false.
    const eng::Prefab arenaCar = CarTemplates::RocketCar();
    if (arenaCar.name == name) return arenaCar;
    for (int i = 0; i < CarModels::kCount; ++i)
        if (CarModels::DisplayName(i) == name) return CarModels::Car(i);
    return {};
}

eng::Prefab WheelsNamed(const std::string& name) {
    for (const eng::Prefab& wheels : WheelModels::All())
        if (wheels.name == name) return wheels;
    return {};
}

void FitWheels(eng::World& world, eng::GameObject& car, const eng::Prefab& wheels) {
    for (const char* name : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"}) {
        eng::Transform* pivot = car.transform().Find(name);
        if (!pivot) continue;
        // Loops over a copy of the child list, since destroying a child takes it out of the list
        // being walked.
        for (eng::Transform* old : std::vector<eng::Transform*>(pivot->children()))
            world.DestroyImmediate(old->gameObject());
        world.Instantiate(wheels, pivot);
    }
}

// The shown parts of `from`'s children, pose for pose, under `to`.
void CopyShape(eng::World& world, const eng::Transform& from, eng::Transform& to, const eng::MaterialPtr& look) {
    for (const eng::Transform* child : from.children()) {
        // Skipping a hidden part drops everything below it too, as the recursion never enters it.
        if (!child->gameObject().activeSelf()) continue;
        // A part without a mesh is still copied as a bare node, because the local poses of the
        // parts under it count from it.
        eng::GameObject& copy = world.CreateGameObject(child->gameObject().name());
        copy.transform().SetParent(&to, false);
        copy.transform().SetLocalPosition(child->localPosition());
        copy.transform().SetLocalRotation(child->localRotation());
        copy.transform().SetLocalScale(child->localScale());
        if (const auto* shown = child->gameObject().GetComponent<eng::MeshRenderer>())
            copy.AddComponent<eng::MeshRenderer>(shown->mesh, look).castShadows = false;
        CopyShape(world, *child, copy.transform(), look);
    }
}

}  // namespace

eng::GameObject* GhostCarBody::Build(eng::World& world, const std::string& car, const std::string& wheels) {
    const eng::Prefab carTemplate = CarNamed(car);
    if (!carTemplate) {
        eng::Log::Warning("The race ghost's car \"" + car + "\" is not one of this build's; the race runs without it");
        return nullptr;
    }
    const eng::MaterialPtr look = Paint{.name = "Race Ghost",
                                        .color = {0.6f, 0.85f, 1.0f, 0.3f},
                                        .roughness = 0.4f,
                                        .emission = {0.1f, 0.22f, 0.4f},
                                        .blend = eng::BlendMode::Transparent}
                                      .Make();
    // The car is made inside a batch and gone before the batch ends, so
    // none of its components wakes: its body never joins the physics, its
    // sounds and lights never start. Only the copies of its meshes stay.
    world.BeginBatch();
    eng::GameObject& source = world.Instantiate(carTemplate);
    // An unknown wheel name leaves the car's own wheels in place. The swap has to come before
    // CopyShape, which takes the parts as they stand.
    if (const eng::Prefab fitted = WheelsNamed(wheels)) FitWheels(world, source, fitted);
    eng::GameObject& ghost = world.CreateGameObject("Race Ghost");
    CopyShape(world, source.transform(), ghost.transform(), look);
    world.DestroyImmediate(source);
    world.EndBatch();
    return &ghost;
}
