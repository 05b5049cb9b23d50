/*
 * Checks how a rigidbody turns pushes into motion by comparing measured velocities and poses with
 * values worked out by hand. A typical test builds a fresh FreeBody, pushes it through rb, runs
 * one Step and reads the result. Some read the velocity without stepping, which pins down that an
 * impulse acts at once. The force and torque tables share one case type, so the same modes are
 * checked for linear and angular motion. The later tests cover constraints, damping, gravity,
 * explosions, teleports and the centre of mass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {

// Serves both as the fixed step and as the frame length, so that one Frame call advances physics
// by one step; the expected values below depend on that.
constexpr float kStep = 0.02f;

// The tolerance applies to each axis separately, not to the length of the difference.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A weightless 2 kg box with moments (1, 2, 4), yawed 90 degrees so that
// local and world axes differ: local forward is world +x.
struct FreeBody {
    World world;
    // Initialised from world, as is object, so world must stay declared above both.
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    GameObject& object = world.CreateGameObject("Body");
    Rigidbody* rb = nullptr;

    FreeBody() {
        world.clock().fixedDeltaTime = kStep;
        object.transform().SetEulerAngles({0, 90, 0});
        object.AddComponent<BoxCollider>(Vector3{1, 1, 1});
        rb = &object.AddComponent<Rigidbody>();
        rb->SetMass(2.0f);
        rb->SetInertiaTensor({1, 2, 4});
        // Without this the spin would decay within the step and the torque results would fall
        // short of the exact values.
        rb->SetAngularDrag(0.0f);
        rb->SetUseGravity(false);
    }
    void Step() { world.Frame(kStep); }
};

// The torque table reuses this type; there input is a torque and expected is an angular velocity
// in rad/s.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool relative;
    Vector3 input;
    Vector3 expected;  // world velocity change after one step
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// The body starts at rest, so its velocity after the step is the whole change. Force gives 100 *
// 0.02 / 2 = 1, Acceleration drops the mass and gives 2, Impulse drops the time and gives 10 / 2 =
// 5, and VelocityChange drops both. The relative cases come out along world x because of the yaw.
TEST_P(ForceModes, GiveTheirVelocityChange) {
    const ForceCase c = GetParam();
    FreeBody b;
    if (c.relative)
        b.rb->AddRelativeForce(c.input, c.mode);
    else
        b.rb->AddForce(c.input, c.mode);
    b.Step();
    ExpectNear(b.rb->velocity(), c.expected);
}

// mass 2, step 0.02
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, {0, 100, 0}, {0, 1, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, {0, 100, 0}, {0, 2, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, false, {0, 10, 0}, {0, 5, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {0, 10, 0}, {0, 10, 0}},
                      ForceCase{"RelativeForce", ForceMode::Force, true, {0, 0, 100}, {1, 0, 0}},
                      ForceCase{"RelativeImpulse", ForceMode::Impulse, true, {0, 0, 10}, {5, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class TorqueModes : public ::testing::TestWithParam<ForceCase> {};

// The moment about the pushed axis takes the place of mass: 100 * 0.02 / 2 = 1 about y, 4 / 1 = 4
// about local x, and 400 * 0.02 / 4 = 2 about local z. As the three moments differ, dividing by
// the wrong axis's moment shows up as a wrong number.
TEST_P(TorqueModes, GiveTheirAngularVelocityChangeThroughTheInertia) {
    const ForceCase c = GetParam();
    FreeBody b;
    if (c.relative)
        b.rb->AddRelativeTorque(c.input, c.mode);
    else
        b.rb->AddTorque(c.input, c.mode);
    b.Step();
    ExpectNear(b.rb->angularVelocity(), c.expected);
}

// Moments (1, 2, 4) about local x, y, z; local x is world -z after the yaw,
// local z is world +x, y stays y.
INSTANTIATE_TEST_SUITE_P(
    Table, TorqueModes,
    ::testing::Values(ForceCase{"ForceAboutY", ForceMode::Force, false, {0, 100, 0}, {0, 1, 0}},
                      ForceCase{"AccelerationAboutY", ForceMode::Acceleration, false, {0, 100, 0}, {0, 2, 0}},
                      ForceCase{"ImpulseAboutY", ForceMode::Impulse, false, {0, 10, 0}, {0, 5, 0}},
                      ForceCase{"VelocityChangeAboutY", ForceMode::VelocityChange, false, {0, 10, 0}, {0, 10, 0}},
                      ForceCase{"RelativeImpulseAboutX", ForceMode::Impulse, true, {4, 0, 0}, {0, 0, -4}},
                      ForceCase{"RelativeImpulseAboutZ", ForceMode::Impulse, true, {0, 0, 4}, {1, 0, 0}},
                      ForceCase{"RelativeForceAboutZ", ForceMode::Force, true, {0, 0, 400}, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SignCase {
    const char* name;
    Vector3 localSpin;  // rad/s about local axes
    // which way the body's axes moved after a short turn
    Vector3 (*probe)(const Transform&);
    Vector3 expectedSign;
};

class TorqueSigns : public ::testing::TestWithParam<SignCase> {};

// The car starts unrotated, so its local axes match the world's. Turning at 1 rad/s for five steps
// of 0.02 s makes 0.1 rad, which moves the probed axis by about 0.1.
TEST_P(TorqueSigns, FollowTheEngineAxes) {
    const SignCase c = GetParam();
    World world;
    world.clock().fixedDeltaTime = kStep;
    PhysicsSystem::Of(world);
    GameObject& car = world.CreateGameObject("Car");
    car.AddComponent<BoxCollider>(Vector3{2, 1, 4});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    // VelocityChange ignores the inertia, so the case's numbers are rad/s whatever moments the box
    // has.
    rb.AddRelativeTorque(c.localSpin, ForceMode::VelocityChange);
    for (int i = 0; i < 5; ++i) world.Frame(kStep);
    const Vector3 moved = c.probe(car.transform());
    // The probed axis starts at right angles to expectedSign, so the dot product begins at 0. A
    // turn the right way brings it to about 0.1, a turn the wrong way to about -0.1.
    EXPECT_GT(moved.x * c.expectedSign.x + moved.y * c.expectedSign.y + moved.z * c.expectedSign.z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, TorqueSigns,
    ::testing::Values(
        SignCase{"PositiveXPitchesTheNoseDown", {1, 0, 0}, [](const Transform& t) { return t.forward(); }, {0, -1, 0}},
        SignCase{"PositiveYYawsRight", {0, 1, 0}, [](const Transform& t) { return t.forward(); }, {1, 0, 0}},
        SignCase{"PositiveZRollsLeft", {0, 0, 1}, [](const Transform& t) { return t.right(); }, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// After the yaw, local z is world x and local x is world -z. Freezing the world z axis by mistake
// would stop the pitch and let the roll through, the reverse of what is expected here.
TEST(Rigidbody, FreezeRotationZHoldsTheLocalRollOnlyUntilRemoved) {
    FreeBody b;
    b.rb->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    b.rb->AddRelativeTorque({0, 0, 4}, ForceMode::Impulse);  // roll: frozen
    b.rb->AddRelativeTorque({4, 0, 0}, ForceMode::Impulse);  // pitch: free
    b.Step();
    ExpectNear(b.rb->angularVelocity(), {0, 0, -4});
    // Clears the pitch spin, so that the last check sees only the new impulse.
    b.rb->SetAngularVelocity({});
    b.rb->SetConstraints(RigidbodyConstraints::None);
    // The pitch at 4 rad/s has turned the body by 0.08 rad, so local z is no longer exactly world
    // +x and has to be read from the rotation.
    const Vector3 localZ = b.rb->rotation() * Vector3::forward();
    b.rb->AddRelativeTorque({0, 0, 4}, ForceMode::Impulse);
    // An impulse of 4 over a moment of 4 is 1 rad/s, hence the unit axis itself. No step is needed
    // first.
    ExpectNear(b.rb->angularVelocity(), localZ);
}

TEST(Rigidbody, DampingSlowsAsOneOverOnePlusDragTimesStep) {
    FreeBody b;
    b.rb->SetDrag(4.0f);  // beyond the 0..1 range a naive damping would clamp to a dead stop
    b.rb->SetVelocity({10, 0, 0});
    b.Step();
    // 10 / 1.08 is about 9.26, while a linear 1 - drag * step would give 9.2, well outside the
    // tolerance.
    ExpectNear(b.rb->velocity(), {10.0f / (1.0f + 4.0f * kStep), 0, 0});
}

TEST(Rigidbody, GravityAndUseGravity) {
    FreeBody b;
    b.rb->SetUseGravity(true);
    b.physics.SetGravity({0, -10, 0});
    b.Step();
    // One step gives -0.2 m/s; the 2 kg mass plays no part.
    ExpectNear(b.rb->velocity(), {0, -10 * kStep, 0});
    b.rb->SetUseGravity(false);
    // With gravity off again, the speed already gained must neither grow nor vanish.
    b.Step();
    ExpectNear(b.rb->velocity(), {0, -10 * kStep, 0});
}

TEST(Rigidbody, ExplosionFadesWithDistanceAndStopsAtTheRadius) {
    FreeBody near;
    // The distance is taken to the body's centre; measured to the near face, 1.5 m away, the push
    // would give 3.5 instead of 3.
    near.rb->AddExplosionForce(10.0f, {0, 0, -2}, 5.0f, 0.0f, ForceMode::Impulse);
    // 2 of 5 m out: 60 % of 10 N s on 2 kg, straight away from the centre
    ExpectNear(near.rb->velocity(), {0, 0, 3});
    FreeBody far;
    // At 6 m the fade 1 - 6 / 5 would be negative, so it must stop at zero rather than pull the
    // body in.
    far.rb->AddExplosionForce(10.0f, {0, 0, -6}, 5.0f, 0.0f, ForceMode::Impulse);
    ExpectNear(far.rb->velocity(), {});
}

TEST(Rigidbody, TransformSetFromOutsideTeleportsAndKeepsVelocity) {
    FreeBody b;
    b.rb->SetVelocity({1, 0, 0});
    b.Step();
    b.object.transform().SetPosition({10, 5, 0});
    b.Step();
    // The second step starts from the new place and adds 0.02 m of travel; a body that ignored the
    // transform would end at 0.04.
    ExpectNear(b.object.transform().position(), {10 + kStep, 5, 0}, 1e-3f);
    // The jump itself must not be read as motion.
    ExpectNear(b.rb->velocity(), {1, 0, 0});
}

// Placed far from where it woke and pushed at its new centre before any
// step: the push must act there, not as a lever about the old place.
TEST(Rigidbody, AForceRightAfterATeleportActsAtTheNewPose) {
    FreeBody b;
    b.object.transform().SetPosition({0, 0, -135});
    b.object.transform().SetEulerAngles({0, 0, 0});
    // Both getters must already give the new pose, though no step has run since the move.
    ExpectNear(b.rb->worldCenterOfMass(), {0, 0, -135});
    ExpectNear(b.rb->position(), {0, 0, -135});
    b.rb->AddForceAtPosition({0, 10, 0}, {0, 0, -135}, ForceMode::Impulse);
    b.Step();
    ExpectNear(b.rb->velocity(), {0, 5, 0}, 1e-3f);
    // About the old centre the push would have a 135 m lever, an angular impulse of 1350 instead
    // of none.
    ExpectNear(b.rb->angularVelocity(), {}, 1e-4f);
    ExpectNear(b.object.transform().position(), {0, 5 * kStep, -135}, 1e-3f);
}

// The body comes first and its colliders later, one of them on a child, so the centre must be
// brought up to date as each is added.
TEST(Rigidbody, CentreOfMassFollowsCollidersUntilSet) {
    World world;
    GameObject& body = world.CreateGameObject("Body");
    auto& rb = body.AddComponent<Rigidbody>();
    GameObject& child = world.CreateGameObject("Child");
    child.transform().SetParent(&body.transform());
    child.transform().SetLocalPosition({0, 0, 2});
    child.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    body.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    // Two equal boxes at z = 0 and z = 2 average to z = 1.
    ExpectNear(rb.centerOfMass(), {0, 0, 1});
    ExpectNear(rb.worldCenterOfMass(), {0, 0, 1});
    rb.SetCenterOfMass({0, -0.5f, 0});
    ExpectNear(rb.worldCenterOfMass(), {0, -0.5f, 0});
    // Moving the centre of mass must leave the object where it is.
    ExpectNear(body.transform().position(), {});
}

}  // namespace
