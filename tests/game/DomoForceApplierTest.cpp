#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/action/DomoForceApplier.h"
#include "game/action/SlowMotion.h"
#include "game/scenes/MinigameBuilder.h"

namespace {

constexpr float kFrame = 0.02f;

// The scene's dome force applier as the builder makes it, and a car body
// that floats without gravity.
class DomoForceApplierTest : public ::testing::Test {
protected:
    // The applier is built inside a batch so that its sound can be taken away before EndBatch lets
    // it start. The last frame settles the car before a test hits it.
    void SetUp() override {
        world.MakeCurrent();
        eng::AudioSystem::Install(world, true);
        eng::PhysicsSystem::Of(world);
        world.BeginBatch();
        applier = &MinigameBuilder::AddDomoForceApplier(world);
        if (withoutSound) applier->explosionSound = nullptr;
        world.EndBatch();
        eng::GameObject& c = world.CreateGameObject("Car");
        auto& body = c.AddComponent<eng::Rigidbody>();
        body.SetMass(500.0f);
        body.SetUseGravity(false);
        c.AddComponent<eng::SphereCollider>(1.0f);
        car = &c;
        world.Frame(kFrame);
    }
    void Advance(float realSeconds) {
        for (int i = 0, n = static_cast<int>(realSeconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
    }
    eng::GameObject* Flash() { return world.Find("Dome Flash(Clone)"); }
    // Needs a live flash, since the result of Flash() is used unchecked. Tests make sure that one
    // exists before they ask for its alpha.
    float FlashAlpha() { return Flash()->GetComponent<eng::MeshRenderer>()->material().color().a; }

    eng::World world;
    eng::LogCapture log;
    bool withoutSound = false;
    eng::Handle<DomoForceApplier> applier;
    eng::Handle<eng::GameObject> car;
};

TEST_F(DomoForceApplierTest, AHitThrowsTheCarBackInSlowMotionAndRestoresTimeExactly) {
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    world.Frame(kFrame);
    // The impulse along the normal, on a 500 kg body.
    EXPECT_NEAR(car->GetComponent<eng::Rigidbody>()->velocity().z, -applier->forceMagnitude / 500.0f, 1e-3f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.2f * 0.02f);
    EXPECT_TRUE(applier->audioSource->isPlaying());
    // The pitch follows the time scale, so the sound is slowed along with the picture.
    EXPECT_FLOAT_EQ(applier->audioSource->pitch(), 0.2f);

    // The slow motion lasts about 2 s of real time: it still holds after 1.92 s and is over at
    // 2.12 s.
    Advance(1.9f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(applier->audioSource->pitch(), 1.0f);
}

TEST_F(DomoForceApplierTest, TheFlashFacesTheNormalFadesInAndOutInGameTimeAndGoes) {
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    ASSERT_NE(Flash(), nullptr);
    EXPECT_EQ(Flash()->transform().position(), (eng::Vector3{0, 2, 5}));
    const eng::Vector3 up = Flash()->transform().up();
    // The flash lies flat against the dome, so its up axis, not its forward axis, points along the
    // normal.
    EXPECT_NEAR(up.z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(FlashAlpha(), 0.0f);
    // 0.05 s of game time is 0.25 s of real time at 0.2.
    Advance(0.3f);
    EXPECT_NEAR(FlashAlpha(), 1.0f, 0.02f);
    Advance(2.0f);  // 0.4 s of game time into the fade-out, then normal time
    EXPECT_GT(FlashAlpha(), 0.0f);
    EXPECT_LT(FlashAlpha(), 1.0f);
    Advance(2.0f);
    EXPECT_FLOAT_EQ(FlashAlpha(), 0.0f);
    // Game time so far is 2 s at 0.2 plus 2.3 s at full speed, about 2.7 s, and this brings it to
    // 3.9 s. The flash should go at 0.05 + 4 = 4.05 s, which the next 0.3 s passes.
    Advance(1.2f);
    ASSERT_NE(Flash(), nullptr);  // lingers until 4 s of game time after the fade-out began
    Advance(0.3f);
    EXPECT_EQ(Flash(), nullptr);
}

TEST_F(DomoForceApplierTest, TwoHitsOverlapAndTheFirstToFinishRestoresNormalTime) {
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    Advance(1.0f);
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    // 2.1 s after the first hit and 1.1 s after the second. The first sequence restores time and
    // pitch although the second has about 0.9 s left.
    Advance(1.1f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(applier->audioSource->pitch(), 1.0f);
}

TEST_F(DomoForceApplierTest, AMissingTargetOrBodyIsReportedAndNothingElseHappens) {
    eng::GameObject& wall = world.CreateGameObject("Wall");
    applier->ApplyForce(nullptr, {}, {0, 1, 0});
    // The wall exists but has no Rigidbody, so it gets a different message from the null target.
    // Both checks come before any effect starts, which is why time, flash and sound stay
    // untouched.
    applier->ApplyForce(&wall, {}, {0, 1, 0});
    world.Frame(kFrame);
    EXPECT_TRUE(log.Has("Faltan referencias para el objeto objetivo o la dirección de la fuerza."));
    EXPECT_TRUE(log.Has("El objeto objetivo no tiene un Rigidbody."));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(Flash(), nullptr);
    EXPECT_FALSE(applier->audioSource->isPlaying());
}

class DomoWithoutSoundTest : public DomoForceApplierTest {
protected:
    // The flag has to be set before the base SetUp runs, because that is where it is read and the
    // sound removed.
    void SetUp() override {
        withoutSound = true;
        DomoForceApplierTest::SetUp();
    }
};

TEST_F(DomoWithoutSoundTest, WithoutAnExplosionSoundTheRestStillHappens) {
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    world.Frame(kFrame);
    EXPECT_FALSE(applier->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_NE(Flash(), nullptr);
    EXPECT_LT(car->GetComponent<eng::Rigidbody>()->velocity().z, 0.0f);
}

}  // namespace

namespace {

TEST_F(DomoForceApplierTest, LeavingTheSceneMidSlowMotionDoesNotCarryItOver) {
    applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
    Advance(0.5f);
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    // Destroying the applier cuts the sequence short, so its own ending never runs. The teardown
    // must put back both the scale and the physics step, which are global and outlive the object.
    world.Destroy(applier->gameObject());
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace

// A pause during the dome's slow motion holds, however long it lasts: the
// slow motion runs on the game's steps, so it stands still with the game
// and goes on after the resume for the time it had left (a replay, which
// has no pause, plays it the same). The resume gives back its scale, and
// the game's sound pauses with the game.
TEST_F(DomoForceApplierTest, APauseDuringTheSlowMotionHoldsAndResumesAtTheRightScale) {
    struct Case {
        float pausedFor;  // real seconds
        float scaleAfter;
    };
    for (Case c : {Case{0.5f, 0.2f}, Case{applier->slowMotionDuration + 1.0f, 0.2f}}) {
        SCOPED_TRACE(c.pausedFor);
        applier->ApplyForce(car.get(), {0, 2, 5}, {0, 0, -1});
        world.Frame(kFrame);
        ASSERT_FLOAT_EQ(eng::Time::timeScale(), applier->slowMotionScale);
        SlowMotion::Pause();
        const double frozen = world.clock().time;
        Advance(c.pausedFor);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f) << "the end of the slow motion does not unpause";
        EXPECT_DOUBLE_EQ(world.clock().time, frozen);
        EXPECT_TRUE(eng::AudioListener::paused());
        SlowMotion::Resume();
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.scaleAfter);
        EXPECT_FALSE(eng::AudioListener::paused());
        Advance(applier->slowMotionDuration + 0.5f);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    }
}
