#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicle/CarInputMap.h"
#include "game/vehicle/CarTuning.h"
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
    // The continuous rocket: lit, or not. A burn the store ran dry under
    // stays out of nitrous until the button is let go.
    enum class Burn { Idle, Burning, OutOfNitrous };

    // --- tuning: what the car model's file sets
    SkillTuning skills;
    DriveTuning drive;
    JumpTuning jumps;
    FlipTuning flips;
    SmashTuning smash;
    RocketTuning rocket;
    UpgradeTuning upgrades;

    // --- scene links
    eng::Handle<AudioManager> audioManager;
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

    // --- effects
    eng::Handle<eng::Transform> jumpTransform;
    float psJumpScale = 1.0f;
    float psSecondJumpScale = 1.0f;
    eng::Prefab pSPrefabJump;
    eng::Handle<eng::Transform> smashPsTransform;
    float smashPsScale = 1.0f;
    eng::Prefab pSPrefabSmashInit;
    eng::Prefab pSPrefabSmashEnd;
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
    void PutOutRocket(Burn after);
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
