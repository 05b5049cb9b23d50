#include "game/vehicle/VehicleRocket.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Smoothing.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/AccessibilityOptions.h"
#include "game/state/CarData.h"
#include "game/state/DataController.h"
#include "game/vehicle/AirControlRule.h"
#include "game/vehicle/CarSceneSettings.h"
#include "game/vehicle/DragRule.h"
#include "game/vehicle/MagneticPull.h"
#include "game/vehicle/NitrousSystem.h"
#include "game/vehicle/SelectedCar.h"
#include "game/vehicle/UpgradeForces.h"

using eng::ForceMode;
using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;
using Flip = FlipChooser::Flip;

namespace {
constexpr int kAllWheels = 4;
constexpr float kSmashAttitudeReachedDeg = 0.1f;
constexpr float kUprightEnoughDeg = 5.0f;
// The y of the car's up direction: -0.5 is a tilt of 120 degrees from upright, so a car lying on
// its side (0) does not count.
constexpr float kOnItsRoofUpY = -0.5f;
constexpr float kContrailFlipFraction = 0.7f;
}  // namespace

// ---------------------------------------------------------------- frame

void VehicleRocket::Awake() {
    rb = gameObject().GetComponent<eng::Rigidbody>();
    vehicleController = gameObject().GetComponent<eng::VehicleController>();
    if (!body()) eng::Log::Error("VehicleRocket: the car " + gameObject().name() + " has no rigid body");
    if (CarSceneSettings::ShowsModels(world())) {
        // The garage shows the car on its platform without its skills.
        areSkillsEnabled = false;
        // With the skills off Jumping never runs, and it is the step that otherwise lifts the
        // locks in the air.
        if (eng::Rigidbody* b = body()) b->SetConstraints(eng::RigidbodyConstraints::None);
    }
    if (eng::VehicleController* c = controller()) {
        c->airCenterOfMass = airCoM;
        c->floorCenterOfMass = floorCoM;
    }
}

void VehicleRocket::OnEnable() { carInput.Enable(); }

// The impulse's burst stops with the car's object, so its hold on the
// burner ends too.
void VehicleRocket::OnDisable() {
    carInput.Disable();
    impulseClock_ = kLongAgo;
}

void VehicleRocket::Start() {
    dataController = DataController::instance;
    nitrousSystem = gameObject().GetComponent<NitrousSystem>();
    ApplyUpgrades();
    if (const eng::VehicleController* c = controller()) tireFrictionBalanceBase = c->tireFrictionBalance;
    tireFrictionBalanceByRocket = tireFrictionBalanceBase + rocket.tireFrictionBalanceByRocketOffset;
}

// A press is remembered until a physics step's rule uses it: a jump pressed
// in the air waits for the wheels, a rocket press for the window.
void VehicleRocket::LatchInput() {
    if (carInput.Throttle().triggered()) isThrottleTriggered = true;
    if (carInput.Brake().triggered()) isBrakeTriggered = true;
    if (carInput.Jump().triggered()) isJumpTriggered = true;
    if (carInput.Rocket().triggered()) isRocketTriggered = true;
    if (carInput.RocketImpulse().triggered()) {
        // Puts the next rocket press inside the impulse window.
        isRocketTriggered = true;
        rocketTriggersCurrentTimeBtwTriggers = rocket.rocketTriggersMaxTimeBtwTriggers - 1.0f;
    }
    if (carInput.Smash().triggered() && totalGroundedWheels == 0 && !isSmashing) {
        // Counts as an air press that lands inside the smash window.
        isJumpTriggered = true;
        airJumpDone = true;
        SmashTriggersCurrentTimeBtwTriggers = smash.SmashTriggersMaxTimeBtwTriggers - 1.0f;
    }
}

void VehicleRocket::FixedUpdate() {
    if (!body()) return;
    CountGroundedWheels();
    // After the count: a smash pressed on the ground is no air press.
    LatchInput();
    ApplyDrag();
    UpdateAirBalanceCollider();
    ApplyGravity();
    if (!areSkillsEnabled) return;
    SkillStep();
}

// The impulse's hold on the burner runs on frame time, as its burst does.
void VehicleRocket::Update() {
    const float dt = eng::Time::deltaTime();
    if (dt > 0.0f && impulseHoldsBurn()) impulseClock_ += dt;
}

// Smash runs before the flip steps, so a smash that begins now already holds the flips in this
// step. Rocket does too: an impulse clears the forward flip before FlipStep could add another push
// to it.
void VehicleRocket::SkillStep() {
    AirControl();
    Smash();
    Jumping();
    Rocket();
    FlipStep(Flip::Forward);
    FlipStep(Flip::Rearward);
    FlipStep(Flip::Right);
    FlipStep(Flip::Left);
    MagneticPullStep();
    ContrailsBySpeed();
    FlipRecovery();
}

void VehicleRocket::CountGroundedWheels() {
    const eng::VehicleController* c = controller();
    // Without a controller the car counts as airborne on every step.
    totalGroundedWheels = c ? c->groundedWheelCount() : 0;
}

void VehicleRocket::ApplyDrag() {
    DragRule::Settings s{drive.angularDragOnAir,     drive.maxVelocityOnAir,       drive.maxVelocityOnFloor,
                         drive.airDragOnMaxVelocity, drive.floorDragOnMaxVelocity, drive.waterDrag,
                         drive.waterAngularDrag};
    const DragRule::Damping d = DragRule::For(s, totalGroundedWheels, body()->velocity().magnitude(), carIsInWater);
    body()->SetDrag(d.linear);
    body()->SetAngularDrag(d.angular);
}

void VehicleRocket::UpdateAirBalanceCollider() {
    eng::GameObject* balance = airBalanceCollider.get();
    const bool airborne = totalGroundedWheels == 0;
    // Switched only when the state differs, so once at take-off and once at the first wheel
    // contact rather than on every step.
    if (balance && balance->activeSelf() != airborne) balance->SetActive(airborne);
}

// Rising and falling halves of a flight get their own gravity; a factor of
// 1 leaves the world's gravity alone.
void VehicleRocket::ApplyGravity() {
    if (totalGroundedWheels != 0) return;
    eng::Rigidbody& b = *body();
    const Vector3 g = eng::PhysicsSystem::Of(world()).gravity();
    const float scale = b.velocity().y >= 0.0f ? drive.gravityScale : drive.fallingGravityScale;
    b.AddForce(g * (b.mass() * (scale - 1.0f)));
}

// ---------------------------------------------------------------- driving

void VehicleRocket::AirControl() {
    if (totalGroundedWheels != 0 || isFlipingForward || isFlipingRearward || isFlipingLeft || isFlipingRight) return;
    AirControlRule::Settings s{drive.pitchDPS,
                               drive.rollDPS,
                               drive.yawDPS,
                               drive.maxPitchVelocity,
                               drive.maxRollVelocity,
                               drive.maxYawVelocity,
                               drive.isTurnByGyroActivated ? &drive.gyroAttitudeTorqueConversion : nullptr,
                               drive.gyroScaler};
    AirControlRule::Input in;
    in.stick = carInput.PitchAndYaw().ReadValue<Vector2>();
    in.brakeHeld = carInput.Brake().IsInProgress();
    in.rollRightHeld = carInput.RollRight().IsInProgress();
    in.rollLeftHeld = carInput.RollLeft().IsInProgress();
    if (const eng::InputSystem* input = eng::InputSystem::Current()) in.sidewaysAcceleration = input->acceleration().x;
    const Vector3 w = transform().InverseTransformDirection(body()->angularVelocity());
    body()->AddRelativeTorque(AirControlRule::Torque(s, in, w));
}

void VehicleRocket::MagneticPullStep() {
    if (!skills.carCanMagnetic) return;
    const Vector3 pull = MagneticPull::Force(totalGroundedWheels, transform().up(), drive.magneticForceVsAttitude);
    if (pull != Vector3::zero()) body()->AddForce(pull);
}

void VehicleRocket::ContrailsBySpeed() {
    if (!drive.isContrailSpeedAvailable || isFlipingForward || isFlipingRearward || isFlipingLeft || isFlipingRight)
        return;
    // Only the first two contrails follow the speed; the flips drive all of
    // them. Trails already on, by either rule, stay as they are.
    const bool on = contrails_ != Contrails::Off;
    if (body()->velocity().magnitude() > static_cast<float>(drive.speedEvents)) {
        if (!on) SetContrails(Contrails::Speed);
    } else if (on) {
        SetContrails(Contrails::Off);
    }
}

void VehicleRocket::ApplyUpgrades() {
    const CarData* car = SelectedCar::Of(dataController.get());
    if (!car) {
        eng::Log::Warning("VehicleRocket: " + SelectedCar::Missing(dataController.get()) +
                          "; the car keeps its scene forces");
        return;
    }
    UpgradeForces::Settings s;
    s.mass = body() ? body()->mass() : 1.0f;
    s.nitroUpgrades = car->currentNitroUpgrades;
    s.nitroUpgradesLimit = dataController->No2UpgradesLimit;
    s.engineUpgrades = car->currentEngineUpgrades;
    s.engineUpgradesLimit = dataController->EngineUpgradesLimit;
    s.tuning = upgrades;
    const UpgradeForces f = UpgradeForces::Compute(s);
    rocketContinuosForce = f.rocketContinuosForce;
    rocketImpulseForce = f.rocketImpulseForce;
    if (eng::VehicleController* c = controller()) {
        c->maxDriveForce = f.maxDriveForce;
        c->maxSpeedForward = f.maxForwardSpeed;
    }
}

// ---------------------------------------------------------------- jumps and flips

void VehicleRocket::Jumping() {
    jumpTimer += step();
    if (totalGroundedWheels >= kAllWheels) airJumpDone = false;
    if (skills.carCanJumpFirst && totalGroundedWheels >= 1 && isJumpTriggered) FirstJump();
    if (totalGroundedWheels == 0) {
        if (carInput.Jump().IsInProgress() && !airJumpDone && jumpTimer < jumps.jumpMaxTime)
            body()->AddForce(transform().up() * jumps.jumpExtraForce);
        // The roll lock of the take-off lasts only while a wheel touches.
        body()->SetConstraints(eng::RigidbodyConstraints::None);
    }
    if (isJumpTriggered && totalGroundedWheels == 0 && !airJumpDone) {
        isJumpTriggered = false;
        if (!skills.carCanFlip) return;
        airJumpDone = true;
        StopCoroutine(flipWindowRoutine);
        flipWindowRoutine = StartCoroutine(CheckForFlip(flips.flipMaxDelayFromJumpTriggeredTime));
    }
}

void VehicleRocket::FirstJump() {
    isJumpTriggered = false;
    OnJumped.Invoke(Jump::First);
    // Holding the roll keeps a car with only some wheels down from
    // tipping over sideways as it takes off.
    body()->SetConstraints(eng::RigidbodyConstraints::FreezeRotationZ);
    body()->AddForce(transform().up() * JumpImpulse(jumps.jumpHeight), ForceMode::Impulse);
    body()->AddRelativeTorque({jumps.jumpTorquefix, 0.0f, 0.0f}, ForceMode::Impulse);
    jumpTimer = 0.0f;
}

void VehicleRocket::SecondJump() {
    OnJumped.Invoke(Jump::Second);
    if (eng::Rigidbody* b = body())
        b->AddForce(transform().up() * JumpImpulse(jumps.secondJumpHeight), ForceMode::Impulse);
}

// A gravity that points up (a negative scale) gives no jump rather than
// the root of a negative number.
float VehicleRocket::JumpImpulse(float height) const {
    const float gravityY = eng::PhysicsSystem::Of(world()).gravity().y;
    return std::sqrt(std::max(0.0f, height * 1000000.0f * -2.0f * (gravityY * drive.gravityScale)));
}

eng::Routine VehicleRocket::CheckForFlip(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += eng::Time::deltaTime();
        const Flip flip = FlipChooser::Choose(carInput.PitchAndYaw().ReadValue<Vector2>());
        if (flip == Flip::None) {
            co_await eng::WaitForFixedUpdate{};
            continue;
        }
        OnFlipStarted.Invoke();
        ChooseFlip(flip);
        co_return;
    }
    if (skills.carCanJumpSecond) SecondJump();
}

void VehicleRocket::ChooseFlip(Flip flip) {
    switch (flip) {
        case Flip::Forward: isFlipingForward = true; break;
        case Flip::Rearward: isFlipingRearward = true; break;
        case Flip::Right: isFlipingRight = true; break;
        case Flip::Left: isFlipingLeft = true; break;
        case Flip::None: return;
    }
    // The push direction is fixed when the flip starts. Read again on each step it would swing
    // round with the turning car.
    if (FlipChooser::IsForwardPair(flip))
        flipingForwardDirection = FlipChooser::FlatDirection(transform().forward());
    else
        flipingRightDirection = FlipChooser::FlatDirection(transform().right());
}

bool VehicleRocket::FlipFlag(Flip flip) const {
    switch (flip) {
        case Flip::Forward: return isFlipingForward;
        case Flip::Rearward: return isFlipingRearward;
        case Flip::Right: return isFlipingRight;
        case Flip::Left: return isFlipingLeft;
        case Flip::None: break;
    }
    return false;
}

void VehicleRocket::EndFlip(Flip flip) {
    switch (flip) {
        case Flip::Forward: isFlipingForward = false; break;
        case Flip::Rearward: isFlipingRearward = false; break;
        case Flip::Right: isFlipingRight = false; break;
        case Flip::Left: isFlipingLeft = false; break;
        case Flip::None: return;
    }
    (FlipChooser::IsForwardPair(flip) ? flipingForwardCurrentTime : flipingRightCurrentTime) = 0.0f;
    SetContrails(Contrails::Off);
}

void VehicleRocket::FlipContrails(float fraction) {
    const bool on = contrails_ != Contrails::Off;
    if (fraction < kContrailFlipFraction) {
        if (!on) SetContrails(Contrails::All);
    } else if (on) {
        SetContrails(Contrails::Off);
    }
}

// A running smash holds every flip where it is.
void VehicleRocket::FlipStep(Flip flip) {
    if (!FlipFlag(flip) || isSmashing) return;
    const bool pairForward = FlipChooser::IsForwardPair(flip);
    float& clock = pairForward ? flipingForwardCurrentTime : flipingRightCurrentTime;
    const float length = pairForward ? flips.flipingForwardMaxTime : flips.flipingRightMaxTime;
    FlipContrails(clock / length);
    if (clock >= length || totalGroundedWheels > 1) {
        EndFlip(flip);
        return;
    }
    eng::Rigidbody& b = *body();
    const float fall = b.velocity().y;
    switch (flip) {
        case Flip::Forward:
            b.AddForce(flipingForwardDirection * flips.flipForwardForceAnimCurve.Evaluate(clock));
            b.AddRelativeTorque({flips.flipForwardTorqueAnimCurve.Evaluate(clock), 0.0f, 0.0f});
            b.AddForce(Vector3::up() * (-fall * flips.flipForwardAntiGravityAnimCurve.Evaluate(clock)),
                       ForceMode::VelocityChange);
            break;
        case Flip::Rearward:
            b.AddForce(-flipingForwardDirection * flips.flipForwardForceAnimCurve.Evaluate(clock));
            b.AddRelativeTorque({-flips.FlipRearXToqueForceAdim * flips.flipForwardTorqueAnimCurve.Evaluate(clock),
                                 0.0f, flips.FlipRearZToqueForceAdim * flips.flipRearZTorqueAnimCurve.Evaluate(clock)});
            b.AddForce(Vector3::up() * (-fall * flips.flipForwardAntiGravityAnimCurve.Evaluate(clock)),
                       ForceMode::VelocityChange);
            break;
        case Flip::Right:
            b.AddForce(flipingRightDirection * flips.flipRightForceAnimCurve.Evaluate(clock));
            b.AddRelativeTorque({0.0f, 0.0f, -flips.flipRightTorqueAnimCurve.Evaluate(clock)});
            b.AddForce(Vector3::up() * (-fall * flips.flipRightAntiGravityAnimCurve.Evaluate(clock)),
                       ForceMode::VelocityChange);
            break;
        case Flip::Left:
            b.AddForce(-flipingRightDirection * flips.flipRightForceAnimCurve.Evaluate(clock));
            b.AddRelativeTorque({0.0f, 0.0f, flips.flipRightTorqueAnimCurve.Evaluate(clock)});
            b.AddForce(Vector3::up() * (-fall * flips.flipRightAntiGravityAnimCurve.Evaluate(clock)),
                       ForceMode::VelocityChange);
            break;
        case Flip::None: break;
    }
    clock += step();
}

// ---------------------------------------------------------------- smash and recovery

void VehicleRocket::Smash() {
    if (!skills.carCanSmash && !isSmashBeingForced) return;
    SmashLandingClock();
    SmashCounter();
    SmashBegin();
    SmashTurnAndHover();
    if (isSmashing && isTargetAttitudeBeforeSmashAchieved && !isSmashingForcePerformed) {
        body()->AddForce(Vector3::down() * smash.smashForce, ForceMode::Impulse);
        isSmashingForcePerformed = true;
    }
}

// The clock runs from the first wheel that touches; all wheels down within
// the limit is a clean landing.
void VehicleRocket::SmashLandingClock() {
    float& clock = timeBtwFirstAndLastWheelContactSmashing;
    if (isSmashing && totalGroundedWheels >= 1 && clock == 0.0f) clock = step();
    if (clock > 0.0f) clock += step();
    if (clock > 0.0f && totalGroundedWheels >= kAllWheels && clock < smash.timeMaxBtwFirstAndLastWheelContactSmashing) {
        body()->SetVelocity(Vector3::zero());
        body()->SetAngularVelocity(Vector3::zero());
        // Stopping the car is not enough: the springs its landing compressed
        // would throw it up again, nose first.
        if (eng::VehicleController* c = controller()) c->SettleOnWheels();
        isSmashBeingForced = false;
        OnSmashLanded.Invoke();
    }
}

void VehicleRocket::SmashCounter() {
    if (totalGroundedWheels >= kAllWheels) {
        timeBtwFirstAndLastWheelContactSmashing = 0.0f;
        // Down on all wheels, cleanly or not, the forced smash is over: left
        // pending it would seize the car the next time it leaves the ground.
        isSmashBeingForced = false;
    }
    // A forced smash in the air runs on without an air press; reset here it
    // would start again on every step and never reach its time cap.
    const bool forcedInTheAir = isSmashBeingForced && totalGroundedWheels == 0;
    // While there is no air press the clock is held at zero, so it measures the time since that
    // press. One wheel touching is enough to end a running smash.
    if (totalGroundedWheels >= 1 || (!airJumpDone && !forcedInTheAir))
        ResetSmash();
    else
        SmashTriggersCurrentTimeBtwTriggers += step();
}

void VehicleRocket::SmashBegin() {
    const bool airPress = isJumpTriggered && airJumpDone && totalGroundedWheels == 0;
    // A forced smash starts only in the air: started while some wheels
    // touch, it would tilt the car back to the smash attitude on every step,
    // and a car held tilted never comes down on all four wheels. It starts
    // once per flight, like any smash, so it keeps the turn's time cap and
    // its start is seen and heard once.
    const bool forced = isSmashBeingForced && totalGroundedWheels == 0 && !isSmashing;
    if (!airPress && !forced) return;
    isJumpTriggered = false;
    if ((SmashTriggersCurrentTimeBtwTriggers < smash.SmashTriggersMaxTimeBtwTriggers && !isSmashing) || forced)
        StartSmash();
    SmashTriggersCurrentTimeBtwTriggers = 0.0f;
}

void VehicleRocket::StartSmash() {
    // A smash cut short by the rocket must not hand its heading to the next
    // one.
    targetAttitudeAlreadyMatch = false;
    currentTimeToAchieveTargetAttitude = 0.0f;
    // The smash takes the air press: the flip window closes without its
    // second jump, whose impulse the hover would wipe out.
    StopCoroutine(flipWindowRoutine);
    isSmashing = true;
    OnSmashStarted.Invoke();
}

// The car hangs still in the air while it turns to the smash attitude.
void VehicleRocket::SmashTurnAndHover() {
    if (!isSmashing || isTargetAttitudeBeforeSmashAchieved) return;
    currentTimeToAchieveTargetAttitude += step();
    if (!targetAttitudeAlreadyMatch) {
        targetAttitude = SmashAttitude();
        targetAttitudeAlreadyMatch = true;
    }
    const Quaternion turned = Quaternion::Slerp(transform().rotation(), targetAttitude,
                                                eng::Mathf::Clamp01(smash.angularSpeedToTargetAttitude * step()));
    transform().SetRotation(turned);
    if (AngleBetween(turned, targetAttitude) < kSmashAttitudeReachedDeg ||
        currentTimeToAchieveTargetAttitude > smash.maxTimeToAchieveTargetAttitude) {
        currentTimeToAchieveTargetAttitude = 0.0f;
        isTargetAttitudeBeforeSmashAchieved = true;
        targetAttitudeAlreadyMatch = false;
    }
    Vector3 linearState = linearVelocityBeforeSmash;
    Vector3 angularState = angularVelocityBeforeSmash;
    linearVelocityBeforeSmash =
        eng::Smoothing::SmoothDamp(linearVelocityBeforeSmash, Vector3::zero(), linearState, smash.timeToStopBeforeSmash,
                                   eng::Smoothing::kNoSpeedCap, step());
    angularVelocityBeforeSmash =
        eng::Smoothing::SmoothDamp(angularVelocityBeforeSmash, Vector3::zero(), angularState,
                                   smash.timeToStopBeforeSmash, eng::Smoothing::kNoSpeedCap, step());
    body()->SetVelocity(linearVelocityBeforeSmash);
    body()->SetAngularVelocity(angularVelocityBeforeSmash);
}

// Relative to the heading: the way the car flies during an end-over-end
// flip (whose own heading tumbles), else the way it faces.
Quaternion VehicleRocket::SmashAttitude() {
    const float yaw = isFlipingForward || isFlipingRearward
                          ? Quaternion::LookRotation(body()->velocity(), Vector3::up()).eulerAngles().y
                          : transform().eulerAngles().y;
    const Vector3 e = smash.targetEulerAttitudeBeforeSmash;
    return Quaternion::Euler(e.x, e.y + yaw, e.z);
}

// Only raises the flag when a press finds the car on its roof with no wheel down; FlipRecovery
// does the turning over the following physics steps.
void VehicleRocket::OnCollisionStay(const eng::Collision&) {
    const bool pressed = isBrakeTriggered || isJumpTriggered || isThrottleTriggered;
    if (!pressed || totalGroundedWheels != 0 || transform().up().y >= kOnItsRoofUpY || isFlipRecovering) return;
    // The press is spent on righting the car, so a jump press does not also make it jump once a
    // wheel touches.
    isBrakeTriggered = isJumpTriggered = isThrottleTriggered = false;
    isFlipRecovering = true;
}

void VehicleRocket::FlipRecovery() {
    if (!isFlipRecovering) return;
    const Quaternion upright = Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f);
    const Quaternion turned = Quaternion::Slerp(transform().rotation(), upright,
                                                eng::Mathf::Clamp01(flips.angularSpeedToFlipRecovering * step()));
    transform().SetRotation(turned);
    if (AngleBetween(upright, turned) < kUprightEnoughDeg || totalGroundedWheels >= kAllWheels)
        isFlipRecovering = false;
}

// Ends a forward flip only; a rearward or sideways one runs on through a rocket impulse. The
// contrails are left to the caller, and FireImpulse stops them itself.
void VehicleRocket::ResetFliping() {
    if (!isFlipingForward) return;
    isFlipingForward = false;
    flipingForwardCurrentTime = 0.0f;
}

// Called on every step with a wheel down. It leaves the landing clock alone on purpose of the
// landing check: the first contact ends the smash, but the clock must run on until the last wheel
// is down.
void VehicleRocket::ResetSmash() {
    SmashTriggersCurrentTimeBtwTriggers = 0.0f;
    isSmashing = false;
    isTargetAttitudeBeforeSmashAchieved = false;
    isSmashingForcePerformed = false;
}

// ---------------------------------------------------------------- rocket

void VehicleRocket::Rocket() {
    // Read at every step, the steps that skip the burn included, so that
    // a toggle sees each press.
    rocketDown_ = rocketButton_.Down(carInput.Rocket().IsInProgress(), AccessibilityOptions::rocketToggle());
    const float sinceLastPress = rocketTriggersCurrentTimeBtwTriggers + step();
    rocketTriggersCurrentTimeBtwTriggers = sinceLastPress;
    if (isRocketTriggered) {
        isRocketTriggered = false;
        if (!skills.carCanRocketImpulse) return;
        NitrousSystem* nitrous = nitrousSystem.get();
        if (sinceLastPress < rocket.rocketTriggersMaxTimeBtwTriggers && nitrous &&
            nitrous->CheckNitrousChange(NitrousSystem::Impulse))
            FireImpulse();
        rocketTriggersCurrentTimeBtwTriggers = 0.0f;
    }
    ContinuousRocket();
}

// A second impulse within the hold does not lengthen it.
void VehicleRocket::FireImpulse() {
    if (!impulseHoldsBurn()) impulseClock_ = 0.0f;
    OnImpulse.Invoke(Impulse::Fired);
    ResetFliping();
    ResetSmash();
    body()->AddRelativeForce({0.0f, 0.0f, rocketImpulseForce}, ForceMode::Impulse);
    SetContrails(Contrails::Off);
}

// The burn is a state of the car's own, whatever its flames show. A fresh
// impulse puts the burn out. The store is in use exactly on the steps that
// add thrust.
void VehicleRocket::ContinuousRocket() {
    NitrousSystem* nitrous = nitrousSystem.get();
    // Held, or switched on by a press when the rocket is on toggle.
    const bool held = rocketDown_;
    bool thrust = false;
    // A switched-on burn that the store cannot feed goes off, so a refill
    // never lights the rocket unasked.
    if (!nitrous || nitrous->currentNitrous <= 0.0f) rocketButton_.Clear();
    if (held && !impulseHoldsBurn() && nitrous && nitrous->currentNitrous > 0.0f) {
        thrust = burn == Burn::Burning || LightRocket(*nitrous);
        if (thrust) body()->AddRelativeForce({0.0f, 0.0f, rocketContinuosForce});
    } else if (burn == Burn::Burning) {
        PutOutRocket(held && nitrous && nitrous->currentNitrous <= 0.0f ? Burn::OutOfNitrous : Burn::Idle);
    }
    if (burn == Burn::OutOfNitrous && !held) SetBurn(Burn::Idle);
    if (nitrous) nitrous->UseNitrous(thrust);
}

bool VehicleRocket::LightRocket(NitrousSystem& nitrous) {
    if (!skills.carCanRocketContinuous || !nitrous.CheckNitrousChange(NitrousSystem::ContinuousStart)) return false;
    SetBurn(Burn::Burning);
    if (eng::VehicleController* c = controller()) c->tireFrictionBalance = tireFrictionBalanceByRocket;
    return true;
}

void VehicleRocket::PutOutRocket(Burn after) {
    SetBurn(after);
    if (eng::VehicleController* c = controller()) c->tireFrictionBalance = tireFrictionBalanceBase;
}

void VehicleRocket::SetBurn(Burn next) {
    if (next == burn) return;
    burn = next;
    OnBurnChanged.Invoke(next);
}

void VehicleRocket::SetContrails(Contrails next) {
    if (next == contrails_) return;
    contrails_ = next;
    OnContrailsChanged.Invoke(next);
}

// The garage's upgrade feedback: the impulse is shown, nothing moves.
void VehicleRocket::PerformRocketImpulseAnimation() {
    OnImpulse.Invoke(Impulse::Shown);
    SetContrails(Contrails::Off);
}

// The burn goes out with its flames; it lights again, paying its start,
// if the button is still held.
void VehicleRocket::StopFXWhenDissolve() {
    if (burn == Burn::Burning) SetBurn(Burn::Idle);
}

// ---------------------------------------------------------------- helpers

eng::Rigidbody* VehicleRocket::body() const { return rb.get(); }

eng::VehicleController* VehicleRocket::controller() const { return vehicleController.get(); }

// The length of a physics step, for the clocks advanced in FixedUpdate. CheckForFlip runs by
// frames and takes the frame time instead.
float VehicleRocket::step() const { return eng::Time::fixedDeltaTime(); }

float VehicleRocket::AngleBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; otherwise equal attitudes could read as 360 degrees apart.
    const float d = std::fabs(Quaternion::Dot(a, b));
    // Cuts off at about 0.16 degrees, so the smash's test for less than 0.1 already passes from
    // there.
    if (d > 0.999999f) return 0.0f;
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    return 2.0f * std::acos(std::min(d, 1.0f)) * eng::Mathf::Rad2Deg;
}
