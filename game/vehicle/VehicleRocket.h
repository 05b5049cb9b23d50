#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/CarInputMap.h"
#include "game/vehicle/CarTuning.h"
#include "game/vehicle/FlipChooser.h"
#include "game/vehicle/HoldOrToggle.h"

class DataController;
class NitrousSystem;
namespace eng {
class GameObject;
class Rigidbody;
class Transform;
class VehicleController;
}  // namespace eng

// Turns the wheeled-vehicle controller's car into the game's rocket car.
// Beside the controller on the car's object it reads the wheels, tunes the
// drive from the car's upgrades and adds its own forces: drag, extra
// gravity, air control, the pull onto walls, jumps, flips, the smash, the
// rocket and flip recovery.
//
// Input is latched per physics step, from the step's own input, so a press
// acts at the step its time falls in; the step's order is fixed: grounded
// count, input, drag, air balance collider, gravity,
// then (while the skills are on) air control, smash, jumping, rocket, the
// four flips, magnetic pull, contrails and flip recovery.
//
// The car shows and sounds nothing itself: its skills raise the events
// below, and a presentation beside it turns them into effects, sounds and
// camera shakes, so the simulation runs the same without one.
class VehicleRocket : public eng::Component {
public:
    // The continuous rocket: lit, or not. A burn the store ran dry under
    // stays out of nitrous until the button is let go.
    enum class Burn { Idle, Burning, OutOfNitrous };
    enum class Jump { First, Second };
    // An impulse the car fires, or one only shown (the garage's upgrade
    // feedback), which moves nothing.
    enum class Impulse { Fired, Shown };
    // The contrails: out, the first two (they follow the speed) or all.
    enum class Contrails { Off, Speed, All };

    // --- tuning: what the car model's file sets
    SkillTuning skills;
    DriveTuning drive;
    JumpTuning jumps;
    FlipTuning flips;
    SmashTuning smash;
    RocketTuning rocket;
    UpgradeTuning upgrades;

    // --- what the skills announce, as they happen in the physics step
    eng::Event<Jump> OnJumped;
    eng::Event<> OnFlipStarted;
    eng::Event<> OnSmashStarted;
    eng::Event<> OnSmashLanded;
    eng::Event<Impulse> OnImpulse;
    eng::Event<Burn> OnBurnChanged;
    eng::Event<Contrails> OnContrailsChanged;

    // --- scene links
    eng::Handle<NitrousSystem> nitrousSystem;
    eng::Handle<eng::GameObject> airBalanceCollider;
    eng::Handle<eng::Transform> floorCoM;
    eng::Handle<eng::Transform> airCoM;

    // --- run state
    int totalGroundedWheels = 0;
    bool areSkillsEnabled = true;
    bool carIsInWater = false;
    float jumpTimer = 0.0f;
    bool airJumpDone = false;
    bool isFlipingForward = false;
    bool isFlipingRearward = false;
    float flipingForwardCurrentTime = 0.0f;
    eng::Vector3 flipingForwardDirection;
    bool isFlipingRight = false;
    bool isFlipingLeft = false;
    eng::Vector3 flipingRightDirection;
    float flipingRightCurrentTime = 0.0f;
    bool isSmashing = false;
    float SmashTriggersCurrentTimeBtwTriggers = 0.0f;
    bool isTargetAttitudeBeforeSmashAchieved = false;
    bool isSmashingForcePerformed = false;
    float timeBtwFirstAndLastWheelContactSmashing = 0.0f;
    float currentTimeToAchieveTargetAttitude = 0.0f;
    bool isSmashBeingForced = false;
    bool isFlipRecovering = false;
    float rocketTriggersCurrentTimeBtwTriggers = 0.0f;
    Burn burn = Burn::Idle;
    // The rocket's forces: the scene's until the car's upgrades size them
    // at start.
    float rocketImpulseForce = 1000.0f;
    float rocketContinuosForce = 100.0f;
    float tireFrictionBalanceBase = 0.0f;
    float tireFrictionBalanceByRocket = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionStay(const eng::Collision& collision) override;

    // The flip window: a stick direction given within `duration` seconds
    // starts a flip; without one the second jump follows when it closes.
    eng::Routine CheckForFlip(float duration);

    void PerformRocketImpulseAnimation();
    void StopFXWhenDissolve();
    void ResetFliping();
    void ResetSmash();

    Contrails contrails() const { return contrails_; }
    // True while a fired impulse keeps the burner from lighting.
    bool impulseHoldsBurn() const { return impulseClock_ < rocket.impulseHoldsBurnFor; }

private:
    // frame
    void LatchInput();
    void CountGroundedWheels();
    void ApplyDrag();
    void UpdateAirBalanceCollider();
    void ApplyGravity();
    void SkillStep();
    // driving
    void AirControl();
    void MagneticPullStep();
    void ContrailsBySpeed();
    void ApplyUpgrades();
    // jumps and flips
    void Jumping();
    void FirstJump();
    void SecondJump();
    float JumpImpulse(float height) const;
    void ChooseFlip(FlipChooser::Flip flip);
    void FlipStep(FlipChooser::Flip flip);
    bool FlipFlag(FlipChooser::Flip flip) const;
    void EndFlip(FlipChooser::Flip flip);
    void FlipContrails(float fraction);
    // smash and recovery
    void Smash();
    void SmashLandingClock();
    void SmashCounter();
    void SmashBegin();
    void StartSmash();
    void SmashTurnAndHover();
    eng::Quaternion SmashAttitude();
    void FlipRecovery();
    // rocket
    void Rocket();
    void FireImpulse();
    void ContinuousRocket();
    // Lights the burner if the store pays its start; false when it cannot.
    bool LightRocket(NitrousSystem& nitrous);
    void PutOutRocket(Burn after);
    void SetBurn(Burn next);
    void SetContrails(Contrails next);

    eng::Rigidbody* body() const;
    eng::VehicleController* controller() const;
    float step() const;
    static float AngleBetween(eng::Quaternion a, eng::Quaternion b);

    eng::Handle<DataController> dataController;
    eng::Handle<eng::VehicleController> vehicleController;
    eng::Handle<eng::Rigidbody> rb;
    CarInputMap carInput;
    // The rocket button held, or switched on and off by presses.
    HoldOrToggle rocketButton_;
    bool rocketDown_ = false;
    bool isBrakeTriggered = false;
    bool isThrottleTriggered = false;
    bool isRocketTriggered = false;
    bool isJumpTriggered = false;
    eng::Vector3 linearVelocityBeforeSmash;
    eng::Vector3 angularVelocityBeforeSmash;
    eng::Quaternion targetAttitude;
    bool targetAttitudeAlreadyMatch = false;
    int flipWindowRoutine = 0;

    Contrails contrails_ = Contrails::Off;
    // Frame time since the last fired impulse; starts as long past.
    float impulseClock_ = kLongAgo;
    static constexpr float kLongAgo = 1.0e9f;
};
