/*
 * Drives a scene's loader through whole changes of scene, frame by frame, and checks the active
 * scene, the fader's alpha, the listener's volume and a running tween. Each test loads a starting
 * scene, runs 1.2 s to let its fade-in end, then asks that scene's loader for the next one.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "SceneLoadFixture.h"

namespace {

// A value tweened from the fixture, which no scene load takes away.
struct Gauge {
    float value = 0.0f;
    void Start(float seconds) {
        eng::Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, seconds);
    }
};

}  // namespace

class SceneLoadTest : public SceneLoadFixture {
protected:
    void WatchLoads() {
        // Subscribed after the starting scene has loaded, so the values kept are those at the
        // moment of the change under test.
        world.scenes().sceneLoaded.Subscribe([this](int index) {
            loadedIndex = index;
            volumeAtLoad = eng::AudioListener::volume();
            alphaAtLoad = panelAlpha();
        });
    }
    int loadedIndex = -1;
    float volumeAtLoad = -1.0f;
    float alphaAtLoad = -1.0f;
    Gauge gauge;
};

TEST_F(SceneLoadTest, LeavingTheGarageLocksItsMenuFadesOutStopsTweensAndFadesBackIn) {
    eng::Handle<eng::CanvasGroup> menu;
    // Must be set before the load, since the scene's build runs it, just after making the loader
    // it fills in.
    extra[1] = [&](eng::World& w) {
        menu = &w.CreateGameObject("Main Menu").AddComponent<eng::CanvasGroup>();
        loader->mainMenuCanvasGroup = menu;
    };
    world.scenes().LoadSceneNow(1);
    Run(1.2f);
    WatchLoads();
    gauge.Start(5.0f);

    loader->LoadNewScene(2);
    EXPECT_FALSE(menu->interactable);
    // The change falls between 0.9 s and 1.1 s after the request, so the old scene must still be
    // active here.
    Run(0.9f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_FALSE(log.Has("Cambio de escena: 2"));

    Run(0.2f);
    EXPECT_EQ(loadedIndex, 2);
    EXPECT_TRUE(log.Has("Cambio de escena: 2"));
    EXPECT_FLOAT_EQ(volumeAtLoad, 0.0f);
    EXPECT_FLOAT_EQ(alphaAtLoad, 1.0f);
    const float stoppedAt = gauge.value;
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 1.0f);

    Run(1.1f);
    EXPECT_FLOAT_EQ(gauge.value, stoppedAt);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(panelAlpha(), 0.0f);
}

TEST_F(SceneLoadTest, TheStartUpsChangeToTheGarageLeavesTweensRunning) {
    world.scenes().LoadSceneNow(0);
    Run(1.2f);
    // Lasts 4 s, so at 1.6 s, the last check, it still has room to rise.
    gauge.Start(4.0f);
    loader->LoadNewScene(1);
    Run(1.1f);
    ASSERT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_TRUE(log.Has("Cambio de escena: 1"));
    const float atLoad = gauge.value;
    Run(0.5f);
    EXPECT_GT(gauge.value, atLoad);
}

TEST_F(SceneLoadTest, FromASceneTheGameDoesNotKnowItFadesToBlackAndStays) {
    world.scenes().LoadSceneNow(7);
    Run(1.2f);
    loader->LoadNewScene(2);
    // About twice the time a change takes in the other tests.
    Run(2.0f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 7);
    EXPECT_FLOAT_EQ(panelAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);
}
