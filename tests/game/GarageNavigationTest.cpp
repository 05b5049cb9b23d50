#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SceneIndex.h"

// In the garage nothing is driven: the pad moves through its menu from the
// start, where in the arena it would belong to the car.
TEST(GarageNavigation, ThePadMovesThroughTheGarageMenu) {
    eng::World world;
    world.MakeCurrent();
    eng::AudioSystem::Install(world, true);
    world.AddSystem<eng::InputSystem>();
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    GameScenes::Register(world);
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ui.events().navigationClaimed());

    SDL_Event dpad{};
    dpad.type = SDL_CONTROLLERBUTTONDOWN;
    dpad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    eng::UiInputBridge::Forward(dpad, ui);
    ASSERT_NE(ui.events().selected(), nullptr);
    EXPECT_TRUE(ui.events().IsNavigable(*ui.events().selected()));
}
