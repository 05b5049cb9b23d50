#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/action/PauseOverlay.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Paused {
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::UiSystem& ui = world.AddSystem<eng::UiSystem>(world);
    eng::GameObject& object = world.CreateGameObject("Pause Overlay");
    eng::CanvasGroup& group = object.AddComponent<eng::CanvasGroup>();
    PauseOverlay& pause = object.AddComponent<PauseOverlay>();

    Paused() {
        pause.overlay = &group;
        world.Frame(kFrame);
    }
    void Tap(const char* control) {
        input.SetControl(control, 1.0f);
        world.Frame(kFrame);
        input.SetControl(control, 0.0f);
        world.Frame(kFrame);
    }
};

}  // namespace

// P, or the pad's start button, stops the game clock and shows the
// overlay with the navigation; the same press gives back the time scale
// there was (a slow motion under way goes on).
TEST(PauseOverlay, POrStartFreezesTheGameClockAndResumesAtTheScaleThereWas) {
    for (const char* control : {"<Keyboard>/p", "<Gamepad>/start"}) {
        Paused p;
        EXPECT_FLOAT_EQ(p.group.alpha(), 0.0f);
        eng::Time::SetTimeScale(0.25f);
        p.Tap(control);
        ASSERT_TRUE(p.pause.paused()) << control;
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
        EXPECT_FLOAT_EQ(p.group.alpha(), 1.0f);
        EXPECT_TRUE(p.ui.events().navigationClaimed());
        const double frozen = p.world.clock().time;
        for (int i = 0; i < 30; ++i) p.world.Frame(kFrame);
        EXPECT_DOUBLE_EQ(p.world.clock().time, frozen) << "no game time passes while paused";

        p.Tap(control);
        EXPECT_FALSE(p.pause.paused());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.25f);
        EXPECT_FALSE(p.ui.events().navigationClaimed());
        EXPECT_FALSE(p.group.interactable);
    }
}

// Leaving while paused (Escape goes back to the garage) gives the clock
// back to the next scene.
TEST(PauseOverlay, DestroyedWhilePausedGivesTheClockBack) {
    Paused p;
    p.Tap("<Keyboard>/p");
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    p.world.DestroyImmediate(p.object);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}
