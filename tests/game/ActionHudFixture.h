/*
 * Gives action-phase tests a world with two registered scenes and helpers to drive it. SetUp only
 * registers the scenes and the save listener; nothing is built until Start loads them, so a test
 * first alters initial, the counts or configure, then calls Start, then advances frames and takes
 * coins. The helpers that look up managers need Start to have run.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/scenes/ActionHudBuilder.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

// The start-up scene with the data controller, and an action phase with
// the HUD as the builder makes it, the scene's sound list, a container of
// coins on layer 8 and hard-currency spawn positions. Settings can be
// changed before Start(); every save is recorded; sounds play on the null
// audio device, which keeps their playing state.
class ActionHudFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        world.MakeCurrent();
        eng::AudioSystem::Install(world, true);
        initial.progressData.minigameLevelsCompleted = {0, 0, 0, 0};
        // The lambda reads initial when the scene loads, not when it is registered, and the
        // controller gets a copy, so progress made during play leaves initial as the test set it.
        world.scenes().Register(SceneIndex::kStartup, "Startup", [this](eng::World& w) {
            w.CreateGameObject("DataController").AddComponent<DataController>().gameData = initial;
        });
        world.scenes().Register(SceneIndex::kActionPhase, "ActionPhase", [this](eng::World& w) { BuildAction(w); });
        saveSubscription = SaveSystem::OnLocalSave.Subscribe([this](const GameData& g) { saves.push_back(g); });
    }

    // The event is static and its callback writes to this fixture's saves; left subscribed, a save
    // after the fixture is gone would write into a destroyed vector.
    void TearDown() override { SaveSystem::OnLocalSave.Unsubscribe(saveSubscription); }

    void BuildAction(eng::World& w) {
        AudioManager& audio = SceneSoundLists::AddActionPhase(w);
        ActionHud built = ActionHudBuilder::Build(w, &audio);
        SoftCurrencyFarmingManager& f = built.farming;
        eng::GameObject& container = w.CreateGameObject("Coins");
        for (int i = 0; i < coinCount; ++i) {
            eng::GameObject& coin = w.CreateGameObject("Coin" + std::to_string(i));
            coin.SetTag("SoftCurrency");
            coin.SetLayer(8);
            coin.transform().SetParent(&container.transform());
        }
        // The manager and the fixture point at the same container, so a coin switched off through
        // TakeCoin is one the manager's own container holds. The fixed figures that follow replace
        // whatever the builder set.
        f.scContainer = &container;
        coinContainer = &container;
        f.scValue = 5;
        f.scTimeValue = 2;
        f.InitTimerDuration = 60.0f;
        f.maxTimeLeft = 90;
        f.ringsMultiplierThreshold = {100.0f, 250.0f, 500.0f};
        f.multiplierValues = {2, 3, 5};
        f.minPitchScCollected = 0.9f;
        f.maxPitchScCollected = 1.1f;
        HardCurrencyManager& h = built.hardCurrency;
        h.hardCurrencyContainer = &w.CreateGameObject("HardCurrencies").transform();
        h.hardCurrencyPrefab = eng::Prefab{"Gem", [](eng::GameObject& o) {
                                               o.SetTag("HardCurrency");
                                               o.SetLayer(8);
                                           }};
        // Positions lie 10 units apart along x at height 1: the default twelve run from x = 0 to x
        // = 110.
        for (int i = 0; i < spawnCount; ++i) h.spawnPositions.push_back({10.0f * static_cast<float>(i), 1.0f, 0.0f});
        // Runs last in the build, so a test's changes win over the figures above, and before the
        // first frame. An empty function is skipped, as calling one would throw.
        if (configure) configure(built);
    }

    // Loads the start-up scene and the action phase and runs a frame; a
    // data controller left from an earlier start goes first, so that every
    // start begins from `initial`.
    void Start() {
        if (DataController::instance) world.DestroyImmediate(DataController::instance->gameObject());
        // The start-up scene goes first so that the data controller holds initial before the
        // action phase is built.
        world.scenes().LoadSceneNow(SceneIndex::kStartup);
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        world.Frame(kFrame);
        // Saves made while loading and in the first frame are dropped, so a test sees just those
        // that follow Start.
        saves.clear();
    }

    void Advance(float seconds) {
        // Adding a half rounds to the nearest whole frame: 1 second is 50 frames even if the float
        // division lands a hair below 50, where plain truncation would run 49.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
    }

    // A coin as the car takes it: deactivated first, then reported.
    void TakeCoin(int index = 0) {
        // The index wraps round the number of coins, so with six coins index 7 takes coin 1;
        // coinCount must therefore be above zero. Taking the same coin twice reports it twice,
        // though it is already inactive.
        coins()->transform().GetChild(index % coinCount)->gameObject().SetActive(false);
        farming().NewSoftCurrencyCollected(ContactTag::SoftCurrency, {1.0f, 0.0f, 2.0f});
    }

    eng::GameObject* coins() { return coinContainer.get(); }
    int ActiveCoins() {
        int n = 0;
        for (eng::Transform* c : coins()->transform().children()) n += c->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }

    // These accessors search the world at each call instead of keeping a pointer, so they still
    // find the right object after a second Start has rebuilt the scene.
    SoftCurrencyFarmingManager& farming() { return *world.FindFirst<SoftCurrencyFarmingManager>(); }
    HardCurrencyManager& hardCurrency() { return *world.FindFirst<HardCurrencyManager>(); }
    UIActionPhaseManager& hud() { return *world.FindFirst<UIActionPhaseManager>(); }
    AudioManager& audio() { return *world.FindFirst<AudioManager>(); }
    // This is the running controller's data, not initial: writing to it changes the game in
    // progress but not the next Start.
    ProgressData& progress() { return DataController::instance->gameData.progressData; }

    bool Playing(const std::string& sound) { return audio().IsPlayingTheClip(sound); }
    float PitchOf(const std::string& sound) {
        for (const Sound& s : audio().sounds)
            if (s.name == sound) return s.source->pitch();
        // No sound has that name; -1 lies outside the 0.9 to 1.1 pitch range set for coins, so a
        // misspelt name cannot pass as a real pitch.
        return -1.0f;
    }
    void Hush() {
        for (const Sound& s : audio().sounds)
            if (s.source) s.source->Stop();
    }

    // An empty handle gives a visible marker instead of being dereferenced, so a missing label
    // shows up as a readable mismatch.
    static std::string TextOf(const eng::Handle<eng::Text>& label) { return label ? label->text() : "<none>"; }

    TempDataDir dir;
    eng::World world;
    GameData initial;
    int coinCount = 6;
    int spawnCount = 12;
    std::function<void(ActionHud&)> configure;
    eng::Handle<eng::GameObject> coinContainer;
    std::vector<GameData> saves;
    int saveSubscription = 0;
};
