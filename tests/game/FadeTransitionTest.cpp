#include <gtest/gtest.h>

#include "SceneLoadFixture.h"

using FadeTransitionTest = SceneLoadFixture;

TEST_F(FadeTransitionTest, TheFirstFaderLastsTheRunAndLaterOnesRemoveThemselves) {
    world.scenes().LoadSceneNow(0);
    Run(0.1f);
    FadeTransition* first = FadeTransition::Instance();
    world.scenes().LoadSceneNow(2);
    Run(0.1f);
    world.scenes().LoadSceneNow(0);
    Run(0.1f);
    EXPECT_EQ(FadeTransition::Instance(), first);
    EXPECT_EQ(world.FindAll<FadeTransition>().size(), 1u);
}

TEST_F(FadeTransitionTest, FadeInDarkensAndSilencesOverItsDurationAndEachLoadFadesBack) {
    world.scenes().LoadSceneNow(0);
    Run(1.2f);
    ASSERT_FLOAT_EQ(panelAlpha(), 0.0f);
    ASSERT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);

    fader().FadeIn();
    Run(0.52f);
    // Half way through an in-out ease is half way in value.
    EXPECT_NEAR(panelAlpha(), 0.5f, 0.1f);
    EXPECT_NEAR(eng::AudioListener::volume(), 0.5f, 0.1f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(panelAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);

    world.scenes().LoadSceneNow(2);
    Run(0.52f);
    EXPECT_NEAR(panelAlpha(), 0.5f, 0.1f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(panelAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
}

// The scene's own fade-back is still running when a shorter fade to black
// starts; the later request must be what the screen ends on.
TEST_F(FadeTransitionTest, ANewFadeTakesOverFromTheOneUnderWay) {
    world.scenes().LoadSceneNow(0);
    Run(0.1f);
    fader().fadeDuration = 0.2f;
    fader().FadeIn();
    Run(1.5f);
    EXPECT_FLOAT_EQ(panelAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);
}
