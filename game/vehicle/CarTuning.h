#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// What makes one car model feel the way it does, apart from its frame and
// its look: plain values, grouped by the skill they shape, that the car
// template reads from the model's file (see CarTuningFile). The defaults
// are the rocket car's own when a scene gives it nothing; the shipped
// tuning is CarTemplates::BuiltInTuning.

// Which skills the car has at all; a skill switched off never starts.
struct SkillTuning {
    bool carCanJumpFirst = false;
    bool carCanRocketContinuous = false;
    bool carCanFlip = false;
    bool carCanJumpSecond = false;
    bool carCanRocketImpulse = false;
    bool carCanMagnetic = false;
    bool carCanSmash = false;
    bool operator==(const SkillTuning&) const = default;
};

// Gravity, air control, drag, the pull onto walls and the contrails.
struct DriveTuning {
    float gravityScale = 1.0f;
    float fallingGravityScale = 1.0f;
    float pitchDPS = 30.0f;
    float rollDPS = 30.0f;
    float yawDPS = 30.0f;
    float maxPitchVelocity = 0.0f;
    float maxRollVelocity = 0.0f;
    float maxYawVelocity = 0.0f;
    float angularDragOnAir = 3.5f;
    float maxVelocityOnAir = 50.0f;
    float maxVelocityOnFloor = 50.0f;
    float airDragOnMaxVelocity = 4.0f;
    float floorDragOnMaxVelocity = 4.0f;
    eng::AnimationCurve magneticForceVsAttitude;
    bool isTurnByGyroActivated = false;
    eng::AnimationCurve gyroAttitudeTorqueConversion;
    float gyroScaler = 0.0f;
    bool isContrailSpeedAvailable = false;
    int speedEvents = 0;
    float waterDrag = 0.0f;
    float waterAngularDrag = 0.0f;
    bool operator==(const DriveTuning&) const = default;
};

// The first jump, its held lift, and the second jump.
struct JumpTuning {
    float jumpHeight = 10.0f;
    float secondJumpHeight = 10.0f;
    float jumpMaxTime = 0.0f;
    float jumpExtraForce = 0.0f;
    float jumpTorquefix = 0.0f;
    bool operator==(const JumpTuning&) const = default;
};

// The flip window, the four flips' profiles and flip recovery.
struct FlipTuning {
    float flipMaxDelayFromJumpTriggeredTime = 0.0f;
    float flipingForwardMaxTime = 0.0f;
    eng::AnimationCurve flipForwardForceAnimCurve;
    eng::AnimationCurve flipForwardTorqueAnimCurve;
    eng::AnimationCurve flipForwardAntiGravityAnimCurve;
    float FlipRearZToqueForceAdim = 0.0f;
    float FlipRearXToqueForceAdim = 0.0f;
    eng::AnimationCurve flipRearZTorqueAnimCurve;
    float flipingRightMaxTime = 0.0f;
    eng::AnimationCurve flipRightForceAnimCurve;
    eng::AnimationCurve flipRightTorqueAnimCurve;
    eng::AnimationCurve flipRightAntiGravityAnimCurve;
    float angularSpeedToFlipRecovering = 0.0f;
    bool operator==(const FlipTuning&) const = default;
};

// The smash window, the attitude it turns to, the slam and the landing.
struct SmashTuning {
    float SmashTriggersMaxTimeBtwTriggers = 0.0f;
    eng::Vector3 targetEulerAttitudeBeforeSmash;
    float angularSpeedToTargetAttitude = 0.0f;
    float maxTimeToAchieveTargetAttitude = 0.0f;
    // Kept for the car files; the hover stops the car at once.
    float timeToStopBeforeSmash = 0.0f;
    float smashForce = 0.0f;
    float timeMaxBtwFirstAndLastWheelContactSmashing = 0.0f;
    bool operator==(const SmashTuning&) const = default;
};

// The impulse window and the grip shift of a burning rocket.
struct RocketTuning {
    float rocketTriggersMaxTimeBtwTriggers = 0.4f;
    float tireFrictionBalanceByRocketOffset = 0.0f;
    // How long after an impulse the burner cannot light: the impulse's
    // burst, in seconds of frame time.
    float impulseHoldsBurnFor = 0.35f;
    bool operator==(const RocketTuning&) const = default;
};

// The nitrous store before the upgrades size it.
struct NitrousTuning {
    float maxNitrous = 100.0f;
    float refillRate = 5.0f;
    float depletionRate = 10.0f;
    // Costs as negative amounts: entry 0 an impulse, entry 1 a continuous
    // start.
    std::vector<float> nitroConsumptions;
    bool operator==(const NitrousTuning&) const = default;
};

// The ends between which the engine and nitrous upgrades move the drive,
// the top speed and the rocket's forces (per kilogram of the car).
struct UpgradeTuning {
    float minMaxDriveForceCoef = 3.0f;
    float maxMaxDriveForceCoef = 8.0f;
    float minMaxSpeedForward = 90.0f;
    float maxMaxSpeedForward = 300.0f;
    float minRocketImpulseForceCoef = 1.0f;
    float maxRocketImpulseForceCoef = 2.0f;
    float minRocketContinuosForceCoef = 1.0f;
    float maxRocketContinuosForceCoef = 2.0f;
    bool operator==(const UpgradeTuning&) const = default;
};

struct CarTuning {
    SkillTuning skills;
    DriveTuning drive;
    JumpTuning jumps;
    FlipTuning flips;
    SmashTuning smash;
    RocketTuning rocket;
    NitrousTuning nitrous;
    UpgradeTuning upgrades;
    bool operator==(const CarTuning&) const = default;
};
