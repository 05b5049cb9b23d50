/*
 * Checks tweens that move, turn, scale and shake a transform. The fixture owns one subject and
 * steps its world in frames of 1/64 s. Because a rotation cannot tell 720 degrees from none, the
 * turning tests add up the heading change frame by frame. Shake tests seed the random generator
 * before creating the shake, so their paths are repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

// A power of two, so that repeated frame times add up exactly to the halves and quarters used
// here.
constexpr float kFrame = 1.0f / 64.0f;

class TransformTweens : public ::testing::Test {
protected:
    TransformTweens() { world.AddSystem<TweenSystem>(); }
    World world;
    // Created from the world, so it has to be declared after it: members are initialised in
    // declaration order.
    Transform& subject = world.CreateGameObject("Subject").transform();

    // Heading of the forward axis about y, in degrees.
    float Heading() const {
        const Vector3 f = subject.forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    // Degrees turned about y while the clock runs for `seconds`.
    float TurnDuring(float seconds) {
        // The sum holds only while a frame turns less than 180 degrees, because each difference
        // takes the short way round. The fastest turn here, 720 degrees in 1 s, makes 11.25 per
        // frame.
        float turned = 0.0f, last = Heading();
        // The small margin keeps rounding in the running time from adding an extra frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            world.Frame(kFrame);
            turned += Mathf::DeltaAngle(last, Heading());
            last = Heading();
        }
        return turned;
    }
};

}  // namespace

TEST_F(TransformTweens, ARelativeTurnTakesTheWholeAngleBeyond360) {
    Tweens::LocalRotateBy(subject, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnDuring(0.25f), 180.0f, 0.01f);
    EXPECT_NEAR(TurnDuring(0.75f), 540.0f, 0.01f);
    // After two full turns the rotation is back at identity, so this alone would also pass if
    // nothing had moved; the sums above prove the turning.
    EXPECT_NEAR(Quaternion::Angle(subject.localRotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(TransformTweens, ARelativeTurnStartsFromThePresentRotation) {
    subject.SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotateBy(subject, {0, 0, 30}, 0.5f);
    world.Run(0.5f, kFrame);
    EXPECT_NEAR(Quaternion::Angle(subject.localRotation(), Quaternion::Euler(0, 0, 60)), 0.0f, 0.05f);
}

TEST_F(TransformTweens, RotateToGoesTheShortWayUnlessToldOtherwise) {
    subject.SetEulerAngles({0, 350, 0});
    Tweens::RotateTo(subject, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 the short way is +20 through 0, not -340. The sign of the sum checks the
    // direction as well.
    EXPECT_NEAR(TurnDuring(1.0f), 20.0f, 0.05f);

    subject.SetEulerAngles({0, 0, 0});
    // The first turn has ended by now and cannot write over the reset. This mode keeps the full
    // 720, where the short way to the same rotation would be no turn at all.
    Tweens::RotateTo(subject, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnDuring(1.0f), 720.0f, 0.05f);
}

TEST_F(TransformTweens, MovesAndScalesReachTheirEnds) {
    subject.SetPosition({5, 1, -2});
    Tweens::MoveYTo(subject, 3.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, LoopType::Yoyo);
    Tweens::ScaleTo(subject, 2.0f, 0.25f).SetDelay(0.25f);
    world.Run(0.5f, kFrame);
    // After 0.5 s the height has just finished its first rise from 1 to 3, and the scaling has
    // ended too: 0.25 s of delay plus 0.25 s of motion.
    EXPECT_NEAR(subject.position().y, 3.0f, 1e-5f);
    EXPECT_EQ(subject.localScale(), Vector3(2, 2, 2));
    subject.SetPosition({8, subject.position().y, -2});  // something else moves it sideways
    world.Run(0.25f, kFrame);
    // Halfway down, InOutSine gives 0.5, so the height is 1 + 2 * 0.5 = 2. A tween that wrote
    // whole positions from its start would have pulled x back to 5.
    EXPECT_NEAR(subject.position().y, 2.0f, 1e-5f) << "halfway down again";
    EXPECT_EQ(subject.position().x, 8.0f) << "a height tween leaves x alone";
}

TEST_F(TransformTweens, AShakeMovesWithinItsStrengthAndEndsWhereItBegan) {
    const Vector3 home{1, 2, 3};
    subject.SetLocalPosition(home);
    // A fixed seed makes the distance limits below give the same result on every run.
    Random::InitState(99);
    Tweens::ShakePosition(subject, 0.5f, Vector3{10, 10, 0}, 10, 90.0f, true);
    float farthest = 0.0f, lateFarthest = 0.0f;
    for (float t = 0.0f; t < 0.5f - 1e-4f; t += kFrame) {
        world.Frame(kFrame);
        const Vector3 off = subject.localPosition() - home;
        // The strength limits each axis separately, so the total offset may exceed 10 when both
        // axes swing at once.
        ASSERT_LE(std::fabs(off.x), 10.0f + 1e-4f);
        ASSERT_LE(std::fabs(off.y), 10.0f + 1e-4f);
        ASSERT_EQ(off.z, 0.0f) << "an axis of no strength stays still";
        farthest = std::max(farthest, off.magnitude());
        // Only the last few frames count here, including the final one, which is back at the
        // start.
        if (t > 0.4f) lateFarthest = std::max(lateFarthest, off.magnitude());
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_LT(lateFarthest, farthest * 0.5f) << "fading out";
    // Compared exactly: the shake has to restore the starting position, not just come near it.
    EXPECT_EQ(subject.localPosition(), home);
    EXPECT_FALSE(Tweens::IsTweening(subject));
}

TEST_F(TransformTweens, TheSameSeedShakesTheSameWay) {
    auto path = [this](unsigned seed) {
        subject.SetLocalPosition({});
        Random::InitState(seed);
        // Position and seed are reset first, so nothing carries over from an earlier call. The 16
        // frames below last the full 0.25 s, which lets this shake finish before the next one
        // begins.
        Tweens::ShakePosition(subject, 0.25f, 1.0f);
        std::vector<float> xs;
        for (int i = 0; i < 16; ++i) {
            world.Frame(kFrame);
            xs.push_back(subject.localPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(path(5), path(5));
    EXPECT_NE(path(5), path(6));
}

TEST_F(TransformTweens, ATweenOfADestroyedObjectEndsWithIt) {
    GameObject& doomed = world.CreateGameObject("Doomed");
    // Two tweens of different kinds share the doomed transform, and both have to leave the system
    // after it is destroyed partway through.
    Tweens::ShakePosition(doomed.transform(), 1.0f, 1.0f);
    Tweens::LocalRotateBy(doomed.transform(), {0, 90, 0}, 1.0f);
    world.Run(0.25f, kFrame);
    world.Destroy(doomed);
    world.Run(1.0f, kFrame);  // the sanitizer catches any touch of the freed transform
    EXPECT_EQ(Tweens::System().size(), 0u);
}
