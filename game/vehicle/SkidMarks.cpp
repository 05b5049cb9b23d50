#include "game/vehicle/SkidMarks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"

using eng::Vector3;

namespace {

// Just above the floor's painted lines, under nothing a car drives over.
constexpr float kLift = 0.025f;
// Closer than this the strip waits for the tyre to move on; further, the
// car was moved (a respawn) and the trail starts again.
constexpr float kShortest = 0.15f;
constexpr float kLongest = 4.0f;

}  // namespace

void SkidMarks::Start() {
    if (!look) return;
    mesh_ = std::make_shared<eng::Mesh>();
    eng::GameObject& marks = world().CreateGameObject("Skid Marks");
    auto& renderer = marks.AddComponent<eng::MeshRenderer>(mesh_, look);
    renderer.castShadows = false;
    marks_ = &marks;
    vertices_.resize(maxStrips * 4);
}

void SkidMarks::OnDestroy() {
    if (eng::GameObject* marks = marks_.get()) world().Destroy(*marks);
}

const eng::GameObject* SkidMarks::marks() const { return marks_.get(); }

void SkidMarks::LateUpdate() {
    const eng::VehicleController* controller = gameObject().GetComponent<eng::VehicleController>();
    if (!controller || !mesh_) return;
    trails_.resize(controller->wheels.size());
    const std::size_t before = laid_;
    for (std::size_t i = 0; i < controller->wheels.size(); ++i) {
        const eng::VehicleWheel& wheel = controller->wheels[i];
        Trail& trail = trails_[i];
        if (!wheel.grounded || !Slides(*controller, wheel)) {
            trail.laying = false;
            continue;
        }
        const Vector3 at = wheel.contactPoint + wheel.contactNormal * kLift;
        const float gap = Vector3::Distance(at, trail.last);
        if (trail.laying && gap < kShortest) continue;
        if (trail.laying && gap <= kLongest) AddStrip(trail.last, at, wheel.contactNormal);
        trail = {true, at};
    }
    if (laid_ != before) mesh_->SetGeometry(vertices_, indices_);
}

// The tyre's own sideways speed over what it stands on: the body's velocity
// at the contact, less the ground's, across the wheel's heading (turned by
// the steering on the front axle).
bool SkidMarks::Slides(const eng::VehicleController& controller, const eng::VehicleWheel& wheel) const {
    const eng::Rigidbody* body = gameObject().GetComponent<eng::Rigidbody>();
    if (!body) return false;
    const Vector3 arm = wheel.contactPoint - body->worldCenterOfMass();
    const Vector3 velocity = body->velocity() + Vector3::Cross(body->angularVelocity(), arm) - wheel.groundVelocity;
    Vector3 side = transform().right();
    if (wheel.steer) side = eng::Quaternion::AngleAxis(controller.steerAngle(), transform().up()) * side;
    if (std::fabs(Vector3::Dot(velocity, side)) > slideSpeed) return true;
    return !wheel.front && controller.handbrakeInput() > 0.5f && velocity.magnitude() > lockedSpeed;
}

void SkidMarks::AddStrip(Vector3 from, Vector3 to, Vector3 normal) {
    const Vector3 along = to - from;
    const Vector3 across = Vector3::Cross(normal, along).normalized() * (width * 0.5f);
    eng::MeshVertex* v = &vertices_[next_ * 4];
    const Vector3 corners[4] = {from - across, from + across, to + across, to - across};
    for (int c = 0; c < 4; ++c) v[c] = {corners[c], normal, c == 1 || c == 2 ? 1.0f : 0.0f, c >= 2 ? 1.0f : 0.0f};
    next_ = (next_ + 1) % maxStrips;
    ++laid_;
    count_ = std::min(count_ + 1, maxStrips);
    if (indices_.size() < count_ * 6) {
        const auto base = static_cast<std::uint32_t>((count_ - 1) * 4);
        for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) indices_.push_back(base + k);
    }
}
