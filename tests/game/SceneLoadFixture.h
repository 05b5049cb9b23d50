#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/startup/FadeTransition.h"
#include "game/startup/NewSceneLoad.h"

// Scenes by build index, each with its own scene loader; the first scene
// loaded also makes the run's fader (a black panel on its own canvas),
// and every later scene tries to make one more, as a start-up scene met
// again would. Frames are 1/50 s.
class SceneLoadFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        world.MakeCurrent();
        world.AddSystem<eng::TweenSystem>();
        eng::AudioListener::SetVolume(1.0f);
        for (int index : {0, 1, 2, 7})
            world.scenes().Register(index, "Scene", [this, index](eng::World& w) { Build(w, index); });
    }

    void Build(eng::World& w, int index) {
        eng::GameObject& fader = w.CreateGameObject("Fader");
        fader.AddComponent<eng::Canvas>();
        eng::GameObject& panel = w.CreateGameObject("Panel");
        panel.transform().SetParent(&fader.transform(), false);
        auto& image = panel.AddComponent<eng::Image>();
        image.SetColor(eng::Color::black());
        fader.AddComponent<FadeTransition>().fadePanel = &image;
        loader = &w.CreateGameObject("Loader").AddComponent<NewSceneLoad>();
        if (auto it = extra.find(index); it != extra.end()) it->second(w);
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
    }

    FadeTransition& fader() { return *FadeTransition::Instance(); }
    float panelAlpha() { return fader().fadePanel->color().a; }

    eng::World world;
    eng::LogCapture log;
    eng::Handle<NewSceneLoad> loader;
    // More content per build index.
    std::map<int, std::function<void(eng::World&)>> extra;
};
