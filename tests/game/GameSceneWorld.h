#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"

// Readies a world for the game's real scenes, headless: physics, the null
// audio device, tweens and the UI, with every scene registered. Returns
// the UI.
inline eng::UiSystem& PrepareGameSceneWorld(eng::World& world) {
    world.MakeCurrent();
    world.AddSystem<eng::PhysicsSystem>();
    eng::AudioSystem::Install(world, true);
    world.AddSystem<eng::TweenSystem>();
    eng::UiSystem& ui = world.AddSystem<eng::UiSystem>(world);
    GameScenes::Register(world);
    return ui;
}
