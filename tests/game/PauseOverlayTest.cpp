#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/action/PauseOverlay.h"
#include "game/action/RebindingPage.h"
#include "game/action/SlowMotion.h"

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
        SlowMotion::Begin(0.25f);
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
        SlowMotion::End();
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

// The way back to the garage fades on the game clock, so Escape while
// paused gives the clock back; not the Escape that cancels a rebinding
// capture on the overlay's page.
TEST(PauseOverlay, EscapeResumesForTheWayBackUnlessACaptureHasUsedIt) {
    Paused p;
    auto& page = p.world.CreateGameObject("Controls Page").AddComponent<RebindingPage>();
    p.Tap("<Keyboard>/p");
    std::size_t row = 0;
    while (!page.rows()[row].keyboard || page.rows()[row].fixed) ++row;
    page.Select(row);
    p.world.Frame(kFrame);
    p.Tap("<Keyboard>/escape");
    EXPECT_FALSE(page.listening());
    EXPECT_TRUE(p.pause.paused()) << "the capture's Escape";
    p.Tap("<Keyboard>/escape");
    EXPECT_FALSE(p.pause.paused());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}
