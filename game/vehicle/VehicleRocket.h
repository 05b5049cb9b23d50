#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/CarInputMap.h"
#include "game/vehicle/FlipChooser.h"
#include "game/vehicle/ParticleEffects.h"

class AudioManager;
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
class VehicleRocket : public eng::Component {
public:
    // --- shared
    int totalGroundedWheels = 0;
    eng::Handle<AudioManager> audioManager;
    bool areSkillsEnabled = true;
    bool carCanJumpFirst = false;
    bool carCanRocketContinuous = false;
    bool carCanFlip = false;
    bool carCanJumpSecond = false;
    bool carCanRocketImpulse = false;
    bool carCanMagnetic = false;
    bool carCanSmash = false;
    eng::Handle<NitrousSystem> nitrousSystem;

    // --- driving
    float gravityScale = 1.0f;
    float fallingGravityScale = 1.0f;
    float pitchDPS = 30.0f;
    float rollDPS = 30.0f;
    float yawDPS = 30.0f;
    float maxPitchVelocity = 0.0f;
    float maxRollVelocity = 0.0f;
    float maxYawVelocity = 0.0f;
    eng::Handle<eng::GameObject> airBalanceCollider;
    float angularDragOnAir = 3.5f;
    float maxVelocityOnAir = 50.0f;
    float maxVelocityOnFloor = 50.0f;
    float airDragOnMaxVelocity = 4.0f;
    float floorDragOnMaxVelocity = 4.0f;
    eng::Handle<eng::Transform> floorCoM;
    eng::Handle<eng::Transform> airCoM;
    eng::AnimationCurve magneticForceVsAttitude;
    float minMaxDriveForceCoef = 3.0f;
    float maxMaxDriveForceCoef = 8.0f;
    float minMaxSpeedForward = 90.0f;
    float maxMaxSpeedForward = 300.0f;
    bool isTurnByGyroActivated = false;
    eng::AnimationCurve gyroAttitudeTorqueConversion;
    float gyroScaler = 0.0f;
    bool isContrailSpeedAvailable = false;
    int speedEvents = 0;
    bool carIsInWater = false;
    float waterDrag = 0.0f;
    float waterAngularDrag = 0.0f;

    // --- jumps and flips
    float jumpHeight = 10.0f;
    float secondJumpHeight = 10.0f;
    float jumpTimer = 0.0f;
    float jumpMaxTime = 0.0f;
    float jumpExtraForce = 0.0f;
    float jumpTorquefix = 0.0f;
    bool airJumpDone = false;
    float flipMaxDelayFromJumpTriggeredTime = 0.0f;
    bool isFlipingForward = false;
    bool isFlipingRearward = false;
    float flipingForwardCurrentTime = 0.0f;
    float flipingForwardMaxTime = 0.0f;
    eng::Vector3 flipingForwardDirection;
    eng::AnimationCurve flipForwardForceAnimCurve;
    eng::AnimationCurve flipForwardTorqueAnimCurve;
    eng::AnimationCurve flipForwardAntiGravityAnimCurve;
    float FlipRearZToqueForceAdim = 0.0f;
    float FlipRearXToqueForceAdim = 0.0f;
    eng::AnimationCurve flipRearZTorqueAnimCurve;
    bool isFlipingRight = false;
    bool isFlipingLeft = false;
    eng::Vector3 flipingRightDirection;
    float flipingRightCurrentTime = 0.0f;
    float flipingRightMaxTime = 0.0f;
    eng::AnimationCurve flipRightForceAnimCurve;
    eng::AnimationCurve flipRightTorqueAnimCurve;
    eng::AnimationCurve flipRightAntiGravityAnimCurve;

    // --- smash and flip recovery
    bool isSmashing = false;
    float SmashTriggersCurrentTimeBtwTriggers = 0.0f;
    float SmashTriggersMaxTimeBtwTriggers = 0.0f;
    eng::Vector3 targetEulerAttitudeBeforeSmash;
    float angularSpeedToTargetAttitude = 0.0f;
    bool isTargetAttitudeBeforeSmashAchieved = false;
    // Kept for the car templates; the hover stops the car at once.
    float timeToStopBeforeSmash = 0.0f;
    float smashForce = 0.0f;
    bool isSmashingForcePerformed = false;
    float timeBtwFirstAndLastWheelContactSmashing = 0.0f;
    float timeMaxBtwFirstAndLastWheelContactSmashing = 0.0f;
    float currentTimeToAchieveTargetAttitude = 0.0f;
    float maxTimeToAchieveTargetAttitude = 0.0f;
    bool isSmashBeingForced = false;
    bool isFlipRecovering = false;
    float angularSpeedToFlipRecovering = 0.0f;

    // --- effects of the jumps and the smash
    eng::Handle<eng::Transform> jumpTransform;
    float psJumpScale = 1.0f;
    float psSecondJumpScale = 1.0f;
    eng::Prefab pSPrefabJump;
    eng::Handle<eng::Transform> smashPsTransform;
    float smashPsScale = 1.0f;
    eng::Prefab pSPrefabSmashInit;
    eng::Prefab pSPrefabSmashEnd;

    // --- rocket
    float rocketTriggersMaxTimeBtwTriggers = 0.4f;
    float rocketTriggersCurrentTimeBtwTriggers = 0.0f;
    float rocketImpulseForce = 1000.0f;
    float minRocketImpulseForceCoef = 1.0f;
    float maxRocketImpulseForceCoef = 2.0f;
    float rocketContinuosForce = 100.0f;
    float minRocketContinuosForceCoef = 1.0f;
    float maxRocketContinuosForceCoef = 2.0f;
    float tireFrictionBalanceBase = 0.0f;
    float tireFrictionBalanceByRocket = 0.0f;
    float tireFrictionBalanceByRocketOffset = 0.0f;
    std::vector<eng::Handle<eng::Transform>> rocketTransforms;
    float rocketScale = 1.0f;
    eng::Prefab pSPrefabContinuosRocket;
    eng::Prefab pSPrefabImpulseRocket;
    eng::Prefab pSPrefabBackFire;
    std::vector<eng::Handle<eng::Transform>> contrailsTransforms;
    eng::Prefab pSPrefabContrails;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionStay(const eng::Collision& collision) override;

    // The flip window: a stick direction given within `duration` seconds
    // starts a flip; without one the second jump follows when it closes.
    eng::Routine CheckForFlip(float duration);

    void PerformRocketImpulseAnimation();
    void BackFires();
    void StopFXWhenDissolve();
    void PerformSmashEndAnimation();
    void ResetFliping();
    void ResetSmash();

    // The effects, for the parts of the game that look at them.
    const std::vector<ParticleEffects::Effect>& continuousRocketEffects() const { return pSInstantiatedContinuosRocket; }
    const std::vector<ParticleEffects::Effect>& impulseRocketEffects() const { return pSInstantiatedImpulseRocket; }
    const std::vector<ParticleEffects::Effect>& contrailEffects() const { return pSInstantiatedContrails; }
    ParticleEffects::Effect smashEndEffect() const { return pSInstantiatedSmashEnd; }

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
    void CreateRocketEffects();
    void StopContrailsIfPlaying();

    eng::Rigidbody* body() const;
    eng::VehicleController* controller() const;
    float step() const;
    static float AngleBetween(eng::Quaternion a, eng::Quaternion b);

    eng::Handle<DataController> dataController;
    eng::Handle<eng::VehicleController> vehicleController;
    eng::Handle<eng::Rigidbody> rb;
    CarInputMap carInput;
    bool isBrakeTriggered = false;
    bool isThrottleTriggered = false;
    bool isRocketTriggered = false;
    bool isJumpTriggered = false;
    eng::Vector3 linearVelocityBeforeSmash;
    eng::Vector3 angularVelocityBeforeSmash;
    eng::Quaternion targetAttitude;
    bool targetAttitudeAlreadyMatch = false;
    int flipWindowRoutine = 0;

    ParticleEffects::Effect pSInstantiatedJump;
    ParticleEffects::Effect pSInstantiatedSecondJump;
    ParticleEffects::Effect pSInstantiatedSmashInit;
    ParticleEffects::Effect pSInstantiatedSmashEnd;
    std::vector<ParticleEffects::Effect> pSInstantiatedContinuosRocket;
    std::vector<ParticleEffects::Effect> pSInstantiatedImpulseRocket;
    std::vector<ParticleEffects::Effect> pSInstantiatedBackFire;
    std::vector<ParticleEffects::Effect> pSInstantiatedContrails;
};
