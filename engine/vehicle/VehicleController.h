#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleWheel.h"

namespace eng {

// A wheeled vehicle on the Rigidbody of its object. Each physics step (in
// its FixedUpdate, before the world steps) every wheel casts a ray along
// the car's down axis; a wheel whose ray meets solid ground within its
// suspension is grounded, pushes the car up with a spring and damper, and
// grips: sideways sliding is cancelled up to the tyre's grip, drive and
// brakes act along the wheel's heading, and a car with no throttle and
// almost no speed is held still, so it neither creeps nor jitters at rest;
// the hold lets go while something else pushes the car along the ground
// (a rocket on the car, a blast), so it never fights that push.
// Tyre forces act close to the centre of mass height, which keeps the car
// from rolling over in hard turns. Steering narrows with speed, and where
// a lateral acceleration at full lock is given, the lock narrows further
// so that a full-lock turn asks no more than that of the tyres: a car
// held at full lock turns on the limit instead of sliding beyond it.
// Reversing has a limit of its own, since steering wheels that trail the
// car's way are quick to spin it.
//
// Inputs are written by the game every step and clamped: steer -1..1,
// throttle -1..1 (negative drives in reverse), brake and handbrake 0..1.
// The grip is shared between the axles by `tireFrictionBalance` (0.5 even,
// above it more grip at the front).
//
// Centre of mass: in Transform mode, at the end of each step the body's
// centre of mass moves to the floor transform while any wheel is grounded
// and to the air transform while none is (expressed in the car's local
// space, written only when it moved by a squared distance of at least
// 1e-10); a missing transform falls back to the other one. In Parametric
// mode the controller leaves the centre of mass alone.
class VehicleController : public Component {
public:
    enum class CenterOfMassMode { Transform, Parametric };

    std::vector<VehicleWheel> wheels;

    float maxDriveForce = 8000.0f;   // N, shared by the driven wheels
    float maxSpeedForward = 30.0f;   // m/s; no drive beyond it
    float maxSpeedReverse = 10.0f;   // m/s
    float maxBrakeForce = 12000.0f;  // N, whole car
    float handbrakeForce = 6000.0f;  // N, rear wheels
    float tireGrip = 1.3f;           // friction coefficient of the tyres
    float tireFrictionBalance = 0.5f;
    float handbrakeSideGrip = 0.45f;   // share of rear side grip kept under the handbrake
    float maxSteerAngle = 32.0f;       // degrees at standstill
    float highSpeedSteerAngle = 7.0f;  // degrees at `steerReferenceSpeed`
    float steerReferenceSpeed = 35.0f;
    // m/s^2 a full-lock turn may ask of the tyres, forward and in reverse;
    // 0 leaves the lock to the two angles above.
    float fullLockLateralAcceleration = 0.0f;
    float reverseFullLockLateralAcceleration = 0.0f;
    float suspensionFrequency = 1.8f;  // Hz of the sprung mass on its wheels
    float suspensionDampingRatio = 0.55f;
    float rollInfluence = 0.1f;        // 0: tyre forces at the centre of mass height, 1: at the ground
    float rollingResistance = 0.015f;  // share of the load that slows a free-rolling wheel
    float holdSpeed = 0.3f;            // m/s below which an idle car is held still
    float downforce = 1.0f;            // N per (m/s)^2 pressing a grounded car onto its surface
    bool vehicleControlEnabled = true;
    CenterOfMassMode centerOfMassMode = CenterOfMassMode::Transform;
    Handle<Transform> floorCenterOfMass;
    Handle<Transform> airCenterOfMass;

    float steerInput() const { return steer_; }
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float handbrakeInput() const { return handbrake_; }
    void SetSteerInput(float v);
    void SetThrottleInput(float v);
    void SetBrakeInput(float v);
    void SetHandbrakeInput(float v);

    // Signed speed along the car's forward axis, m/s (negative backwards).
    float speed() const;
    int groundedWheelCount() const;
    Rigidbody* rigidbody() const { return rb_.get(); }
    // Puts the car back on its wheels where it is, heading kept, at rest.
    void ResetVehicle();
    // Lays a car that has some wheels on the ground to rest on them: its up
    // along the mean ground normal under those wheels, heading kept, at the
    // height where the springs carry its weight, without velocity, and
    // without the spring and tyre forces this controller queued in the
    // current physics step. A car slammed onto the ground stays there
    // instead of being thrown up by the springs its landing compressed.
    // Does nothing while no wheel is grounded.
    void SettleOnWheels();
    // The steering angle actually used in the latest step, in degrees.
    float steerAngle() const { return steerAngle_; }
    // The full lock, in degrees, at a signed forward speed in m/s.
    float FullLock(float forwardSpeed) const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    struct Contact;
    void UpdateWheel(VehicleWheel& w);
    void ApplySuspension(const std::vector<Contact>& contacts);
    void ApplyTyres(std::vector<Contact>& contacts, float step);
    void SolveFriction(std::vector<Contact>& contacts);
    void AddStepForce(Vector3 force, Vector3 at, Vector3 com);
    void PlacePivots(float step);
    void SwitchCenterOfMass();
    bool PushedFromOutside(float step) const;
    float SpringRate() const;
    float DamperRate() const;

    Handle<Rigidbody> rb_;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float handbrake_ = 0.0f;
    float steerAngle_ = 0.0f;
    Vector3 stepForce_;  // continuous force and torque added this step
    Vector3 stepTorque_;
    double stepForceTime_ = -1.0;  // physics time of the step they belong to
    Vector3 predictedVelocity_;    // what the latest step's forces should leave
    double predictionTime_ = -1.0;
};

}  // namespace eng
