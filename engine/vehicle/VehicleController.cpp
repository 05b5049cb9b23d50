/*
 * Moves a car body on raycast wheels, one physics step at a time. FixedUpdate finds the steering
 * angle, probes the ground under each wheel, queues spring, downforce and drive forces, then
 * solves friction against the velocity those forces and gravity are about to produce. The order
 * matters: the friction solver reads the totals gathered in stepForce_ and stepTorque_, and the
 * velocity it predicts is compared with the real one a step later to notice outside pushes. Pivots
 * and the centre of mass follow last. SettleOnWheels uses the same totals to take queued forces
 * back.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// An impulse at one tyre changes the slip at the others, so the solver goes over all axes several
// times to let them agree.
constexpr int kFrictionIterations = 4;
constexpr float kComThreshold = 1e-10f;
// m/s^2 along the ground that no spring, tyre or slope explains: a push
// from outside the car, which the hold at rest must not fight.
constexpr float kOutsidePush = 1.5f;

// The finite test comes first because std::clamp lets NaN through. Infinity also becomes 0, not
// the nearer limit.
float Clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

// Needs n at unit length; otherwise the part removed is scaled wrongly.
Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { return v - n * Vector3::Dot(v, n); }

}  // namespace

// A grounded wheel's share of the step: where its forces act and how much
// friction impulse it may give along each tyre axis.
struct VehicleController::Contact {
    // Points into `wheels`, so that vector must not be resized while contacts are in use.
    VehicleWheel* wheel;
    Vector3 point;    // where tyre forces act, raised toward the centre of mass
    Vector3 forward;  // wheel heading on the ground
    Vector3 side;
    float maxSide = 0.0f;
    float maxLong = 0.0f;
    float side0 = 0.0f, long0 = 0.0f;  // accumulated impulses
};

void VehicleController::SetSteerInput(float v) { steer_ = Clean(v, -1.0f, 1.0f); }
void VehicleController::SetThrottleInput(float v) { throttle_ = Clean(v, -1.0f, 1.0f); }
void VehicleController::SetBrakeInput(float v) { brake_ = Clean(v, 0.0f, 1.0f); }
void VehicleController::SetHandbrakeInput(float v) { handbrake_ = Clean(v, 0.0f, 1.0f); }

void VehicleController::Awake() { rb_ = gameObject().GetComponent<Rigidbody>(); }

float VehicleController::speed() const {
    Rigidbody* rb = rb_.get();
    return rb ? Vector3::Dot(rb->velocity(), transform().forward()) : 0.0f;
}

int VehicleController::groundedWheelCount() const {
    return static_cast<int>(
        std::count_if(wheels.begin(), wheels.end(), [](const VehicleWheel& w) { return w.grounded; }));
}

// Takes the smaller of a speed-based angle and a grip-based one. With a 2.5 m wheelbase, 8 m/s^2
// allowed and 20 m/s, the second is atan(2.5 * 8 / 400), about 2.9 degrees.
float VehicleController::FullLock(float forwardSpeed) const {
    const float sp = std::fabs(forwardSpeed);
    const float lock = Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, sp / std::max(1.0f, steerReferenceSpeed));
    const float lateral = forwardSpeed < 0.0f ? reverseFullLockLateralAcceleration : fullLockLateralAcceleration;
    float front = -INFINITY, rear = INFINITY;
    for (const VehicleWheel& w : wheels) {
        if (w.steer) front = std::max(front, w.position.z);
        if (!w.steer) rear = std::min(rear, w.position.z);
    }
    // If no wheel steers, or all do, this is minus infinity, and the test below falls back to the
    // speed-based angle.
    const float wheelbase = front - rear;
    if (lateral <= 0.0f || sp < 0.5f || !(wheelbase > 0.0f)) return lock;
    // A turn of radius r at speed v asks v^2 / r; the wheels make r about
    // wheelbase / tan(angle).
    const float limit = std::atan(wheelbase * lateral / (sp * sp)) * Mathf::Rad2Deg;
    return std::min(lock, limit);
}

// Stiffness from k = m * omega^2, with the mass split over all wheels, grounded or not. At 1200
// kg, four wheels and 1.8 Hz, each carries 300 kg and gets about 38,400 N/m.
float VehicleController::SpringRate() const {
    const float share = rb_->mass() / static_cast<float>(std::max<std::size_t>(1, wheels.size()));
    const float omega = 2.0f * Mathf::PI * suspensionFrequency;
    return share * omega * omega;
}

// The damping ratio times the critical damping 2 * sqrt(k * m), so it follows changes of mass and
// frequency by itself.
float VehicleController::DamperRate() const {
    const float share = rb_->mass() / static_cast<float>(std::max<std::size_t>(1, wheels.size()));
    return 2.0f * suspensionDampingRatio * std::sqrt(SpringRate() * share);
}

void VehicleController::FixedUpdate() {
    if (!rb_) rb_ = gameObject().GetComponent<Rigidbody>();
    Rigidbody* rb = rb_.get();
    if (!rb || !rb->inWorld()) return;
    const float step = world().clock().deltaTime;
    if (step <= 0.0f) return;
    steerAngle_ = vehicleControlEnabled ? steer_ * FullLock(speed()) : 0.0f;
    for (VehicleWheel& w : wheels) UpdateWheel(w);

    // Steering and handbrake do not count here, so neither wakes a sleeping car.
    const bool idle = !vehicleControlEnabled || (throttle_ == 0.0f && brake_ == 0.0f);
    // A sleeping car with nothing to do stays asleep: any force would wake it.
    if (!(rb->IsSleeping() && idle)) {
        std::vector<Contact> contacts;
        for (VehicleWheel& w : wheels)
            if (w.grounded) contacts.push_back({&w, {}, {}, {}});
        // Must run before ApplyTyres: it clears the step totals that the drive forces then add to
        // and the friction solver reads.
        ApplySuspension(contacts);
        ApplyTyres(contacts, step);
    }
    PlacePivots(step);
    SwitchCenterOfMass();
}

void VehicleController::UpdateWheel(VehicleWheel& w) {
    Rigidbody& rb = *rb_;
    const Transform& t = transform();
    const Vector3 up = t.up();
    // The ray starts a full suspension travel above the extended wheel centre. With 0.3 travel and
    // 0.35 radius it reaches 0.65, so a hit at 0.5 means 0.15 of compression.
    const Vector3 mount = t.position() + t.rotation() * (w.position + Vector3::up() * w.suspensionDistance);
    const float reach = w.suspensionDistance + w.radius;
    RaycastHit hit;
    const PhysicsSystem& physics = PhysicsSystem::Of(world());
    // The normal test refuses surfaces tilted more than about 84 degrees from the car's up, such
    // as a wall beside a tipped car.
    w.grounded = physics.Raycast(mount, -up, hit, reach, PhysicsSystem::kAllLayers, QueryTriggers::Ignore, &rb) &&
                 Vector3::Dot(hit.normal, up) > 0.1f;
    // The contact point, normal and ground velocity keep their old values here, so check
    // `grounded` before reading them.
    if (!w.grounded) {
        w.compression = 0.0f;
        w.suspensionForce = 0.0f;
        return;
    }
    w.contactPoint = hit.point;
    w.contactNormal = hit.normal;
    w.compression = std::clamp(reach - hit.distance, 0.0f, w.suspensionDistance);
    Rigidbody* other = hit.collider->attachedRigidbody();
    // Slip and damping are measured against this, so a car on a moving body is carried along
    // instead of braked to a world standstill.
    w.groundVelocity = other ? other->GetPointVelocity(hit.point) : Vector3{};
    const float closing = -Vector3::Dot(rb.GetPointVelocity(hit.point) - w.groundVelocity, up);
    // The floor at zero lets the spring push only. While the car rises fast, the damper term can
    // outweigh the spring and would otherwise pull it down.
    w.suspensionForce = std::max(0.0f, SpringRate() * w.compression + DamperRate() * closing);
}

void VehicleController::ApplySuspension(const std::vector<Contact>& contacts) {
    Rigidbody& rb = *rb_;
    const Vector3 up = transform().up();
    const Vector3 com = rb.worldCenterOfMass();
    // Starts the totals afresh and stamps them with the physics time, by which SettleOnWheels
    // knows whether they belong to the current step.
    stepForce_ = stepTorque_ = Vector3{};
    stepForceTime_ = world().clock().fixedTime;
    for (const Contact& c : contacts) AddStepForce(up * c.wheel->suspensionForce, c.wheel->contactPoint, com);
    // Acts at the centre of mass and so adds no torque. It grows with the square of speed: 400 N
    // at 20 m/s with a factor of 1.
    if (!contacts.empty()) AddStepForce(-up * (downforce * speed() * speed()), com, com);
}

// Sets each contact's axes and friction limits, queues the drive force, then has SolveFriction
// fill in the impulses it applies at the end.
void VehicleController::ApplyTyres(std::vector<Contact>& contacts, float step) {
    if (contacts.empty()) return;
    Rigidbody& rb = *rb_;
    const Transform& t = transform();
    const Vector3 up = t.up();
    const Vector3 com = rb.worldCenterOfMass();
    const float balance = Mathf::Clamp01(tireFrictionBalance);
    const float throttle = vehicleControlEnabled ? throttle_ : 0.0f;
    const float brake = vehicleControlEnabled ? brake_ : 0.0f;
    const float handbrake = vehicleControlEnabled ? handbrake_ : 0.0f;
    const bool holding = throttle == 0.0f && std::fabs(speed()) < holdSpeed && !PushedFromOutside(step);
    const float forwardSpeed = speed();
    // The limit only binds in the direction of the throttle, so a car rolling backwards can still
    // be driven forwards at any speed.
    const bool driveAllowed = throttle > 0.0f ? forwardSpeed < maxSpeedForward : forwardSpeed > -maxSpeedReverse;
    int driven = 0, rear = 0;
    // Only grounded wheels are counted, so the drive of a wheel in the air passes to the driven
    // wheels that still touch.
    for (const Contact& c : contacts) {
        driven += c.wheel->drive ? 1 : 0;
        rear += c.wheel->front ? 0 : 1;
    }
    const float n = static_cast<float>(contacts.size());
    for (Contact& c : contacts) {
        VehicleWheel& w = *c.wheel;
        const Vector3 normal = w.contactNormal;
        const Quaternion heading = t.rotation() * Quaternion::AngleAxis(w.steer ? steerAngle_ : 0.0f, Vector3::up());
        // Laid into the ground plane so that drive and braking do not press the car into a slope
        // or lift it off.
        c.forward = ProjectOnPlane(heading * Vector3::forward(), normal).normalized();
        c.side = Vector3::Cross(normal, c.forward).normalized();
        // With the centre of mass 0.5 above the contact and a rollInfluence of 0.1, the point
        // rises by 0.45 and leaves a lever of 0.05 to roll the car.
        c.point = w.contactPoint + up * (Vector3::Dot(com - w.contactPoint, up) * (1.0f - rollInfluence));
        // The factor 2 makes an even balance neutral: 0.5 gives both axles 1.0, while 0.6 gives
        // the front 1.2 and the rear 0.8.
        const float grip = tireGrip * 2.0f * (w.front ? balance : 1.0f - balance) * w.suspensionForce;
        const bool handbraked = !w.front && handbrake > 0.0f;
        c.maxSide = grip * step * (handbraked ? Mathf::Lerp(1.0f, handbrakeSideGrip, handbrake) : 1.0f);
        float resist = rollingResistance * w.suspensionForce + brake * maxBrakeForce / n;
        if (handbraked && rear > 0) resist += handbrake * handbrakeForce / static_cast<float>(rear);
        // At rest the whole grip is made available along the heading, which lets the solver stop a
        // car on a slope without any brake input.
        if (holding) resist = std::max(resist, grip);
        // Forces become impulses here, the unit the solver accumulates and clamps.
        c.maxLong = std::min(resist, grip) * step;
        if (w.drive && throttle != 0.0f && driveAllowed && driven > 0) {
            // Drive goes in as a force before the solve, so the friction sees the speed it will
            // add. The clamp keeps it within the tyre's grip.
            const float drive = std::clamp(throttle * maxDriveForce / static_cast<float>(driven), -grip, grip);
            AddStepForce(c.forward * drive, c.point, com);
        }
    }
    SolveFriction(contacts);
    for (const Contact& c : contacts)
        rb.AddForceAtPosition(c.side * c.side0 + c.forward * c.long0, c.point, ForceMode::Impulse);
}

// Continuous forces of the step must go through here, or the prediction misses them and the next
// step takes them for an outside push.
void VehicleController::AddStepForce(Vector3 force, Vector3 at, Vector3 com) {
    rb_->AddForceAtPosition(force, at);
    stepForce_ += force;
    stepTorque_ += Vector3::Cross(at - com, force);
}

void VehicleController::SolveFriction(std::vector<Contact>& contacts) {
    // Sequential impulses on the velocity the body will have after this
    // step's gravity, springs and drive, so that the friction cancels what
    // the step would add: a car parked on a slope holds instead of creeping.
    Rigidbody& rb = *rb_;
    const float invMass = 1.0f / rb.mass();
    const Quaternion rot = rb.rotation();
    const Quaternion toLocal = Quaternion::Inverse(rot);
    const Vector3 moments = rb.inertiaTensor();
    // Turns a world torque into the body's frame, where the inertia is one number per axis, and
    // back. A zero moment gives no turn about that axis instead of a division by zero.
    auto invInertia = [&](Vector3 x) {
        const Vector3 local = toLocal * x;
        return rot * Vector3{moments.x > 0 ? local.x / moments.x : 0, moments.y > 0 ? local.y / moments.y : 0,
                             moments.z > 0 ? local.z / moments.z : 0};
    };
    const Vector3 com = rb.worldCenterOfMass();
    const float step = world().clock().deltaTime;
    Vector3 v = rb.velocity() + stepForce_ * (invMass * step);
    if (rb.useGravity()) v += PhysicsSystem::Of(world()).gravity() * step;
    Vector3 w = rb.angularVelocity() + invInertia(stepTorque_) * step;
    // Each tyre axis's lever, turn per impulse and effective mass stay the
    // same through the iterations; only the velocities change.
    struct Axis {
        Vector3 r, dir, turn, groundVelocity;
        // `k` is the speed gained along `dir` per unit of impulse, so slip divided by `k` is the
        // impulse that stops it.
        float k, limit;
        float* acc;
    };
    std::vector<Axis> axes;
    axes.reserve(contacts.size() * 2);
    for (Contact& c : contacts) {
        const Vector3 r = c.point - com;
        for (int axis = 0; axis < 2; ++axis) {
            const Vector3 dir = axis == 0 ? c.side : c.forward;
            const Vector3 rxd = Vector3::Cross(r, dir);
            const Vector3 turn = invInertia(rxd);
            // Keeps pointers to the contact's totals, so `contacts` must not grow until the
            // iterations are done.
            axes.push_back({r, dir, turn, c.wheel->groundVelocity, invMass + Vector3::Dot(rxd, turn),
                            axis == 0 ? c.maxSide : c.maxLong, axis == 0 ? &c.side0 : &c.long0});
        }
    }
    for (int it = 0; it < kFrictionIterations; ++it) {
        for (Axis& a : axes) {
            const float rel = Vector3::Dot(v + Vector3::Cross(w, a.r) - a.groundVelocity, a.dir);
            // The running total is clamped, not the increment, so a later pass can take back what
            // an earlier one gave. With a limit of 100, a total of 80 and 50 more wanted, only 20
            // is added.
            const float next = std::clamp(*a.acc - rel / a.k, -a.limit, a.limit);
            const float dj = next - *a.acc;
            *a.acc = next;
            v += a.dir * (dj * invMass);
            w += a.turn * dj;
        }
    }
    predictedVelocity_ = v;
    predictionTime_ = world().clock().fixedTime;
}

// What the car gained in the last step beyond what this controller and
// gravity gave it came from outside: a rocket, a blast, a collision.
bool VehicleController::PushedFromOutside(float step) const {
    const double since = world().clock().fixedTime - predictionTime_;
    // Trusts a prediction from the step just before only. With 0.02 s steps a gap of 0.02 passes
    // and 0.04 exceeds the 0.03 allowed; the half step leaves room for rounding.
    if (predictionTime_ < 0.0 || since <= 0.0 || since > 1.5 * step) return false;
    const Vector3 up = transform().up();
    // Motion along the car's up is left out, so a bounce on the springs does not release the hold.
    const Vector3 gained = ProjectOnPlane(rb_->velocity() - predictedVelocity_, up);
    return gained.magnitude() > kOutsidePush * step;
}

void VehicleController::PlacePivots(float step) {
    const Transform& t = transform();
    const float forwardSpeed = speed();
    for (VehicleWheel& w : wheels) {
        // Spin comes from the car's speed alone, so wheels turn in the air too and never show
        // slip. At 10 m/s and radius 0.35, a 0.02 s step adds about 33 degrees.
        if (w.radius > 0.0f)
            w.rotationAngle = std::fmod(w.rotationAngle + forwardSpeed / w.radius * step * Mathf::Rad2Deg, 360.0f);
        Transform* pivot = w.pivot.get();
        if (!pivot) continue;
        const Vector3 local = w.position + Vector3::up() * w.compression;
        // Spin is applied first and steering second, so the axle itself turns with the steering.
        const Quaternion turn = Quaternion::Euler(0.0f, w.steer ? steerAngle_ : 0.0f, 0.0f) *
                                Quaternion::Euler(w.rotationAngle, 0.0f, 0.0f);
        pivot->SetPositionAndRotation(t.position() + t.rotation() * local, t.rotation() * turn);
    }
}

void VehicleController::SwitchCenterOfMass() {
    if (centerOfMassMode != CenterOfMassMode::Transform) return;
    Transform* floor = floorCenterOfMass.get();
    Transform* air = airCenterOfMass.get();
    Transform* target = groundedWheelCount() > 0 ? (floor ? floor : air) : (air ? air : floor);
    if (!target) return;
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (target->position() - t.position());
    Rigidbody& rb = *rb_;
    // Skips the write while the target stands still relative to the car.
    if ((local - rb.centerOfMass()).sqrMagnitude() >= kComThreshold) rb.SetCenterOfMass(local);
}

void VehicleController::ResetVehicle() {
    Rigidbody* rb = rb_.get();
    Transform& t = transform();
    const float yaw = t.eulerAngles().y;
    // Raised by one unit so the wheels drop onto the ground instead of starting inside it; pitch
    // and roll are discarded.
    t.SetPositionAndRotation(t.position() + Vector3::up() * 1.0f, Quaternion::Euler(0.0f, yaw, 0.0f));
    if (rb) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    steer_ = throttle_ = brake_ = handbrake_ = 0.0f;
}

void VehicleController::SettleOnWheels() {
    Rigidbody* rb = rb_.get();
    Vector3 normal, ground;
    int touching = 0;
    for (const VehicleWheel& w : wheels) {
        if (!w.grounded) continue;
        normal += w.contactNormal;
        ground += w.contactPoint;
        ++touching;
    }
    // Normals that nearly cancel give no usable up direction, so the car is left as it is.
    if (!rb || touching == 0 || normal.sqrMagnitude() < 1e-8f) return;
    normal = normal.normalized();
    ground = ground / static_cast<float>(touching);
    Transform& t = transform();
    // The shortest turn from the car's up to the normal adds no spin about that normal.
    const Quaternion rotation = Quaternion::FromToRotation(t.up(), normal) * t.rotation();
    // Every wheel's ray should meet the ground plane where its spring is
    // compressed by the static sag, the weight it carries over its rate.
    const float sag = PhysicsSystem::Of(world()).gravity().magnitude() /
                      std::pow(2.0f * Mathf::PI * std::max(0.01f, suspensionFrequency), 2.0f);
    float lift = 0.0f;
    for (const VehicleWheel& w : wheels) {
        const Vector3 mount = t.position() + rotation * (w.position + Vector3::up() * w.suspensionDistance);
        // The sag is capped at the travel, so a soft spring rests fully compressed. At 1.8 Hz and
        // 9.81 m/s^2 it is about 0.077.
        const float wanted = w.suspensionDistance + w.radius - std::min(sag, w.suspensionDistance);
        lift += wanted - Vector3::Dot(mount - ground, normal);
    }
    lift /= static_cast<float>(wheels.size());
    // Totals from an earlier step have already acted, and subtracting them would push the car.
    // Clearing them below keeps a second call in the same step from subtracting twice.
    if (stepForceTime_ == world().clock().fixedTime) {
        rb->AddForce(-stepForce_);
        rb->AddTorque(-stepTorque_);
        stepForce_ = stepTorque_ = Vector3{};
    }
    t.SetPositionAndRotation(t.position() + normal * lift, rotation);
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
}

}  // namespace eng
