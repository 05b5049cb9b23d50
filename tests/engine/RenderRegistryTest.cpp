/*
 * Tests that the render registry's lists stay in step with the world's components. A seeded random
 * run toggles, re-parents, creates and destroys cubes, and after each step the lists are compared
 * with a full search of the world and with what Collect submits. Two further tests cover a scene
 * load, where only the new scene's and the kept components may remain, and the rule that picks one
 * sun and one environment among several.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"
#include "RenderFixture.h"

using namespace eng;

namespace {

// Turns a list into a set so that the comparison ignores the order in which components were
// registered.
template <class T>
std::set<const T*> Listed(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

// What the registry must list: every component of the type that is active
// and enabled, found the slow way.
template <class T>
std::set<const T*> ActiveAndEnabled(const World& world) {
    std::set<const T*> out;
    for (const T* c : world.FindAll<T>())
        if (c->isActiveAndEnabled()) out.insert(c);
    return out;
}

// A world of cubes (each with a particle system) under a few parents, all in
// front of a camera, changed at random the ways a game changes them.
struct Churn {
    World world;
    // Initialised from world, so it must stay declared after it: members are set up in declaration
    // order.
    RenderSystem& render = world.AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    MeshPtr cube = MeshBuilder::Box({1, 1, 1});
    std::vector<GameObject*> parents;
    // The fixed start makes each run take the same steps, so a failure reported "after step" some
    // number can be repeated.
    std::uint32_t seed = 12345;

    // The pointers kept in parents stay valid for the whole run, because Step destroys only
    // objects that carry a MeshRenderer and the parents have none.
    Churn() {
        world.CreateGameObject("Camera").AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) parents.push_back(&world.CreateGameObject("Parent"));
        for (int i = 0; i < 12; ++i) AddCube();
    }
    // The product wraps modulo 2^32, which is well defined for unsigned values. The low eight bits
    // are dropped because they repeat quickly in such a generator: with an odd factor and an odd
    // addend the lowest bit merely alternates.
    std::uint32_t Next() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
    void AddCube() {
        GameObject& go = world.CreateGameObject("Cube");
        // x is a whole number from -3 to 3 and z is 10, which keeps each cube in view. The parents
        // are never moved, so re-parenting does not carry a cube out of sight, and the test can
        // expect every listed cube in the frame.
        go.transform().SetPosition({static_cast<float>(Next() % 7) - 3.0f, 0.0f, 10.0f});
        go.AddComponent<MeshRenderer>(cube, std::make_shared<Material>());
        go.AddComponent<ParticleSystem>().main.playOnAwake = false;
    }
    // Searches from the roots and includes inactive objects, so a cube that was switched off can
    // be picked again and switched back on.
    std::vector<MeshRenderer*> All() const {
        std::vector<MeshRenderer*> out;
        for (GameObject* root : world.roots())
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) out.push_back(r);
        return out;
    }
    void Step() {
        const std::vector<MeshRenderer*> all = All();
        // Two of the eight choices destroy a cube and one adds one, so the list can run empty, and
        // the remainder below would then divide by zero.
        if (all.empty()) return AddCube();
        MeshRenderer& r = *all[Next() % all.size()];
        GameObject& go = r.gameObject();
        switch (Next() % 8) {
            case 0: r.SetEnabled(!r.enabled()); break;
            case 1: go.GetComponent<ParticleSystem>()->SetEnabled(!go.GetComponent<ParticleSystem>()->enabled()); break;
            case 2: go.SetActive(!go.activeSelf()); break;
            // Changes whether the cubes below are active without touching them, so the registry
            // has to follow a change made higher up.
            case 3: {
                GameObject& p = *parents[Next() % parents.size()];
                p.SetActive(!p.activeSelf());
                break;
            }
            case 4:
                go.transform().SetParent(Next() % 2 ? &parents[Next() % parents.size()]->transform() : nullptr);
                break;
            case 5: world.Destroy(go); break;  // carried out at the end of the next frame
            case 6: world.DestroyImmediate(go); break;
            default: AddCube(); break;
        }
    }
};

}  // namespace

TEST(RenderRegistry, ListsExactlyTheActiveAndEnabledComponentsThroughEveryChange) {
    Churn c;
    RenderFrame frame;
    for (int i = 0; i < 400; ++i) {
        c.Step();
        // Frames run only on every fifth step, so the lists are also compared between frames,
        // while a deferred Destroy may still be pending.
        if (i % 5 == 0) c.world.Frame(1.0f / 60.0f);
        const RenderRegistry& registry = RenderRegistry::Of(c.world);
        ASSERT_EQ(Listed(registry.renderers()), ActiveAndEnabled<MeshRenderer>(c.world)) << "after step " << i;
        ASSERT_EQ(Listed(registry.particleSystems()), ActiveAndEnabled<ParticleSystem>(c.world)) << "after step " << i;
        c.render.Collect(c.world, frame, 1280, 720);
        ASSERT_EQ(frame.opaque.size(), registry.renderers().size()) << "every listed cube is in view, after step " << i;
    }
}

TEST(RenderRegistry, ASceneLoadLeavesTheNewScenesComponentsAndTheKeptOnes) {
    RenderFixture s;
    s.world.scenes().Register(0, "First", [](World& w) {
        w.CreateGameObject("Camera").AddComponent<Camera>();
        w.CreateGameObject("Sun").AddComponent<Light>();
        w.CreateGameObject("Sky").AddComponent<Environment>();
        for (int i = 0; i < 3; ++i) w.CreateGameObject("Cube").AddComponent<MeshRenderer>();
    });
    s.world.scenes().Register(1, "Second", [](World& w) {
        w.CreateGameObject("Camera 2").AddComponent<Camera>();
        w.CreateGameObject("Cube 2").AddComponent<MeshRenderer>();
    });
    s.world.scenes().LoadSceneNow(0);
    // Added after the first load and marked before the second, so this cube belongs to neither
    // scene's builder. It makes the count four: three cubes from the first scene and this one.
    MeshRenderer& kept = s.AddCube("Kept", {0, 0, 10});
    s.world.DontDestroyOnLoad(kept.gameObject());
    const RenderRegistry& registry = RenderRegistry::Of(s.world);
    EXPECT_EQ(registry.renderers().size(), 4u);
    EXPECT_NE(registry.sun(), nullptr);
    EXPECT_NE(registry.environment(), nullptr);

    s.world.scenes().LoadSceneNow(1);
    EXPECT_EQ(Listed(registry.renderers()), ActiveAndEnabled<MeshRenderer>(s.world));
    EXPECT_EQ(registry.renderers().size(), 2u) << "the second scene's cube and the kept one";
    ASSERT_EQ(registry.cameras().size(), 1u);
    EXPECT_EQ(registry.cameras()[0]->gameObject().name(), "Camera 2");
    EXPECT_EQ(registry.sun(), nullptr);
    EXPECT_EQ(registry.environment(), nullptr);
    const RenderFrame& f = s.Draw();
    EXPECT_FALSE(f.sun.present) << "the first scene's sun no longer lights the frame";
}

TEST(RenderRegistry, TheSunAndTheSkyAreTheOnesEnabledFirst) {
    RenderFixture s;
    s.AddCamera("Camera", 0.0f);
    Light& warm = s.world.CreateGameObject("Warm").AddComponent<Light>();
    Light& cold = s.world.CreateGameObject("Cold").AddComponent<Light>();
    // The differing intensities, and the fog distances below, serve as labels that show in the
    // drawn frame which light and which environment was picked.
    warm.intensity = 1.0f;
    cold.intensity = 0.25f;
    Environment& day = s.world.CreateGameObject("Day").AddComponent<Environment>();
    Environment& night = s.world.CreateGameObject("Night").AddComponent<Environment>();
    day.sky.fogStart = 10.0f;
    night.sky.fogStart = 99.0f;

    EXPECT_EQ(s.Draw().sun.intensity, 1.0f);
    EXPECT_EQ(s.frames.back().sky.fogStart, 10.0f);
    warm.SetEnabled(false);
    day.gameObject().SetActive(false);
    EXPECT_EQ(s.Draw().sun.intensity, 0.25f);
    EXPECT_EQ(s.frames.back().sky.fogStart, 99.0f);
    warm.SetEnabled(true);
    EXPECT_EQ(s.Draw().sun.intensity, 0.25f) << "re-enabled later, the warm light now comes second";
    // Destroyed at once rather than at the end of a frame, so the next draw has only the warm
    // light left to choose.
    s.world.DestroyImmediate(cold.gameObject());
    EXPECT_EQ(s.Draw().sun.intensity, 1.0f);
}
