#pragma once

#include <string>
#include <vector>

#include "ActionHudFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/action/CarRespawn.h"
#include "game/action/DestructionMinigame.h"
#include "game/action/DryMinigame.h"
#include "game/action/MinigameCollectable.h"
#include "game/action/MinigameManager.h"
#include "game/action/ObstaclesFifoMinigame.h"
#include "game/action/RaceMinigame.h"
#include "game/scenes/MinigameBuilder.h"
#include "game/state/ContactTags.h"

// The action phase with its HUD and coins, plus the arena's minigames as
// the builder places them, with small tables: fees [500, 800], countdowns
// [30, 25] and rewards [300, 0, 2] / [500, 1, 3], effects up to level 1,
// and a destruction level 0 of types [0, 0, 1, 2, 3]; the other three
// minigames keep the scene's layouts, templates and timings unless a test
// changes them, and a water respawn ends a minigame as the pool does. A
// car body floats
// without gravity away from everything, so tests place it where a touch
// should come from.
class MinigameFixture : public ActionHudFixture {
protected:
    void SetUp() override {
        ActionHudFixture::SetUp();
        eng::PhysicsSystem::Of(world);
        initial.progressData.softCurrencyAvailable = 1000;
        configure = [this](ActionHud& hud) {
            ArenaMinigames arena = MinigameBuilder::Build(
                world, {world.FindFirst<AudioManager>(), &hud.farming, &hud.hud},
                {eng::Vector3{0, 0, 0}, eng::Vector3{100, 0, 0}, eng::Vector3{200, 0, 0}, eng::Vector3{300, 0, 0}});
            arena.manager.miniGameEntryCost = {500, 800};
            arena.manager.miniGameRewards = {{300, 0, 2}, {500, 1, 3}};
            arena.manager.maxLevels = 1;
            DestructionMinigame& d = arena.destruction;
            d.timeLimitByLevel = {30, 25};
            d.boxSpawnPositionsL0 = {{0, 1, 10}, {5, 1, 10}, {10, 1, 10}, {15, 1, 10}, {20, 1, 10}};
            d.boxSpawnTypeL0 = {0, 0, 1, 2, 3};
            entryPoint = arena.entryPoints[MinigameBuilder::kDestruction];
            auto& respawn = world.CreateGameObject("CarRespawn").AddComponent<CarRespawn>();
            respawn.minigameManager = &arena.manager;
            if (configureArena) configureArena(arena);
        };
    }

    void Start() {
        ActionHudFixture::Start();
        eng::GameObject& c = world.CreateGameObject("Car");
        ContactTags::Set(c, ContactTag::Player);
        auto& body = c.AddComponent<eng::Rigidbody>();
        body.SetMass(1000.0f);
        body.SetUseGravity(false);
        c.AddComponent<eng::SphereCollider>(1.0f);
        c.transform().SetPosition({0, 50, -50});
        car = &c;
        Hush();
    }

    MinigameManager& manager() { return *world.FindFirst<MinigameManager>(); }
    DestructionMinigame& destruction() { return *entryPoint->GetComponent<DestructionMinigame>(); }
    template <class T>
    T& MinigameOf(int type) {
        return *manager().entryPoints[static_cast<std::size_t>(type)]->GetComponent<T>();
    }
    RaceMinigame& race() { return MinigameOf<RaceMinigame>(MinigameBuilder::kRace); }
    ObstaclesFifoMinigame& obstacles() { return MinigameOf<ObstaclesFifoMinigame>(MinigameBuilder::kObstacles); }
    DryMinigame& dry() { return MinigameOf<DryMinigame>(MinigameBuilder::kDry); }
    void StartAt(eng::Component& minigame) {
        manager().StartMinigame(minigame.transform());
        world.Frame(kFrame);
    }
    // The car touches the collectable (ring or crystal) in place.
    void Reach(const eng::Handle<eng::GameObject>& inPlace) {
        ASSERT_TRUE(inPlace) << "nothing in place";
        inPlace->GetComponent<MinigameCollectable>()->Collect(false, false, *car);
    }
    void FallIntoWater() { world.FindFirst<CarRespawn>()->WaterRespawn({0, -1, 0}); }
    // Every object under `container` named `name`.
    static std::vector<eng::GameObject*> Named(const eng::Transform& container, const std::string& name) {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* child : container.children())
            if (child->gameObject().name() == name) out.push_back(&child->gameObject());
        return out;
    }
    eng::Transform& entry() { return entryPoint->transform(); }
    eng::Transform& zone(const eng::GameObject& point) { return *point.transform().Find("Zone"); }
    int Level() { return progress().minigameLevelsCompleted[0]; }

    std::vector<eng::GameObject*> Boxes(const std::string& tag = {}) {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* box : destruction().collectablesContainer->children())
            if (tag.empty() || box->gameObject().CompareTag(tag)) out.push_back(&box->gameObject());
        return out;
    }
    // The car touches the first standing box of `tag`.
    void Touch(const std::string& tag, bool flipping = false, bool smashing = false) {
        for (eng::GameObject* box : Boxes(tag))
            if (box->GetComponent<eng::Collider>()->enabled()) {
                box->GetComponent<MinigameCollectable>()->Collect(flipping, smashing, *car);
                return;
            }
        ADD_FAILURE() << "no standing " << tag;
    }
    int ChildrenNamed(const eng::GameObject& parent, const std::string& name) {
        int n = 0;
        for (eng::Transform* child : parent.transform().children()) n += child->gameObject().name() == name ? 1 : 0;
        return n;
    }

    eng::Handle<eng::GameObject> entryPoint;
    eng::Handle<eng::GameObject> car;
    std::function<void(ArenaMinigames&)> configureArena;
    eng::LogCapture log;
};
