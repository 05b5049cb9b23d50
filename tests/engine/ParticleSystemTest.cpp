/*
 * Steps particle effects through simulated time and checks their state, particle counts, motion,
 * size and colour. Emitting and playing are separate: an effect that has stopped emitting goes on
 * playing until its last particle dies. The state tests let a World run at 60 frames per second,
 * while the motion tests switch off playing on awake and use Emit and Simulate by hand, which
 * leaves exactly one particle of known age.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

ParticleSystem& MakeSystem(GameObject& go, float lifetime = 0.5f) {
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = lifetime;
    // At 50 per second a lifetime of 0.5 s settles at about 25 live particles, and one of 1 s at
    // about 50.
    ps.emission.rateOverTime = 50.0f;
    return ps;
}

// A parent effect with one child effect, both playing on awake.
struct Effect {
    // The world must come first: members are initialised in this order, and the references below
    // are bound to objects it creates.
    World world;
    GameObject& parent = world.CreateGameObject("Flame");
    GameObject& child = world.CreateGameObject("Embers");
    ParticleSystem& main = MakeSystem(parent, 0.5f);
    ParticleSystem& sub = MakeSystem(child, 1.0f);
    Effect() { child.transform().SetParent(&parent.transform()); }
};

}  // namespace

TEST(ParticleSystemStates, StopEndsEmissionOfChildrenWhileLiveParticlesPlayOut) {
    Effect fx;
    fx.world.Run(0.3f, kFrame);
    ASSERT_TRUE(fx.main.isEmitting());
    ASSERT_GT(fx.sub.particleCount(), 0);

    fx.main.Stop();
    EXPECT_FALSE(fx.main.isEmitting());
    EXPECT_FALSE(fx.sub.isEmitting());
    EXPECT_TRUE(fx.main.isPlaying()) << "live particles keep a stopped effect playing";
    EXPECT_TRUE(fx.sub.isPlaying());

    const int before = fx.sub.particleCount();
    fx.world.Frame(kFrame);
    // Fewer is allowed as well as equal, because particles may reach the end of their life during
    // this frame.
    EXPECT_LE(fx.sub.particleCount(), before) << "a stopped effect spawns nothing";

    fx.world.Run(0.6f, kFrame);  // past the parent's lifetime, not the child's
    EXPECT_FALSE(fx.main.isPlaying());
    EXPECT_TRUE(fx.sub.isPlaying());
    // About 1.1 s have now passed since the stop, longer than the child's 1 s lifetime, so even
    // its youngest particle is gone.
    fx.world.Run(0.5f, kFrame);
    EXPECT_FALSE(fx.sub.isPlaying());
    EXPECT_TRUE(fx.sub.isStopped());
}

TEST(ParticleSystemStates, StopWithoutChildrenLeavesThemEmitting) {
    Effect fx;
    fx.world.Frame(kFrame);
    // Stop reaches child effects unless it is told not to.
    fx.main.Stop(false);
    EXPECT_FALSE(fx.main.isEmitting());
    EXPECT_TRUE(fx.sub.isEmitting());
}

TEST(ParticleSystemStates, PlayAfterStopEmitsAgainAndClearEmptiesAtOnce) {
    Effect fx;
    fx.world.Run(0.2f, kFrame);
    fx.main.Stop();
    fx.main.Clear();
    EXPECT_EQ(fx.main.particleCount(), 0);
    EXPECT_EQ(fx.sub.particleCount(), 0);
    // With emission stopped and no particle left nothing keeps the effect playing, so it ends at
    // once, without waiting for a frame.
    EXPECT_FALSE(fx.main.isPlaying());

    fx.main.Play();
    EXPECT_TRUE(fx.main.isEmitting());
    EXPECT_TRUE(fx.sub.isEmitting());
    fx.world.Run(0.1f, kFrame);
    EXPECT_GT(fx.main.particleCount(), 0);
}

TEST(ParticleSystemStates, OneShotStopsEmittingAfterItsDurationAndFiresItsBurstOnce) {
    World world;
    ParticleSystem& ps = world.CreateGameObject("Burst").AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 2.0f;
    ps.emission.rateOverTime = 0.0f;
    // Each entry is a time and a count. Both fall within the 0.5 s duration and no particle dies
    // during the run, as the lifetime is 2 s, so the count is 12 + 5 = 17. A repeated cycle would
    // add more.
    ps.emission.bursts = {{0.0f, 12}, {0.25f, 5}};
    world.Run(1.0f, kFrame);
    EXPECT_EQ(ps.particleCount(), 17);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystemStates, LoopingBurstFiresEveryCycle) {
    World world;
    ParticleSystem& ps = world.CreateGameObject("Pulse").AddComponent<ParticleSystem>();
    ps.main.duration = 0.5f;
    // Longer than the run, so nothing expires and the count is the total spawned: four cycles of 4
    // give 16.
    ps.main.startLifetime = 10.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 4}};
    world.Run(1.6f, kFrame);  // cycles starting at 0, 0.5, 1.0 and 1.5
    EXPECT_EQ(ps.particleCount(), 16);
}

TEST(ParticleSystemStates, DeactivatingTheObjectStopsAndEmptiesIt) {
    Effect fx;
    fx.world.Run(0.2f, kFrame);
    fx.parent.SetActive(false);
    // Unlike Stop, deactivation does not let live particles play out; both effects end at once.
    EXPECT_FALSE(fx.main.isPlaying());
    EXPECT_FALSE(fx.sub.isPlaying());
    fx.parent.SetActive(true);
    EXPECT_TRUE(fx.main.isEmitting()) << "plays on awake again";
}

TEST(ParticleSystemMotion, VelocityOverLifetimeAddsAConstantInTheChosenSpace) {
    World world;
    GameObject& go = world.CreateGameObject("Embers");
    go.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // local +z is world +x
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startLifetime = 5.0f;
    // A point shape and zero start speed leave the particle at the origin, so any movement comes
    // from the velocity module.
    ps.shape.shape = ParticleSystem::Shape::Point;
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.z = 100.0f;
    ps.Emit(1);
    // 100 units per second for 0.1 s is 10 units along local z, which the rotation turns into
    // world x.
    ps.Simulate(0.1f);
    const Vector3 p = ps.WorldPosition(ps.particles()[0]);
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    ps.velocityOverLifetime.space = ParticleSystem::Space::World;
    ps.Simulate(0.1f);
    const Vector3 q = ps.WorldPosition(ps.particles()[0]);
    // The change of space applies only to further movement: the 10 units already gained on x stay,
    // and the second step adds 10 on world z.
    EXPECT_NEAR(q.x, 10.0f, 1e-3f);
    EXPECT_NEAR(q.z, 10.0f, 1e-3f);
}

TEST(ParticleSystemMotion, ColourAndSizeFollowTheLifetime) {
    World world;
    ParticleSystem& ps = world.CreateGameObject("Smoke").AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 1.0f;
    ps.main.startSize = 2.0f;
    ps.main.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = {1.0f, 1.0f, 1.0f, 0.0f};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.start = 1.0f;
    ps.sizeOverLifetime.end = 0.0f;
    ps.Emit(1);
    ps.Simulate(0.75f);
    const auto& p = ps.particles()[0];
    // At 0.75 of its life the size factor has fallen from 1 to 0.25, and 2 * 0.25 = 0.5.
    EXPECT_NEAR(ps.CurrentSize(p), 0.5f, 1e-4f);
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.25f, 1e-4f);
    // Green staying at 0.5 shows that the gradient multiplies the start colour. Blending from 0.5
    // towards the end colour's 1 would give 0.875 here.
    EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 1e-4f);
}
