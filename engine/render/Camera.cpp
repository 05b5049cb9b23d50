/*
 * Turns a camera's transform and view settings into matrices and viewport points, and picks the
 * camera that draws. Enabling a camera adds it to its world's RenderRegistry and disabling removes
 * it. MainOf chooses among those registered.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return Matrix4x4::LookAt(eye, eye + t.forward(), t.up());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point, float aspect) const {
    const Transform& t = transform();
    const Vector3 d = point - t.position();
    const float x = Vector3::Dot(d, t.right()), y = Vector3::Dot(d, t.up()), z = Vector3::Dot(d, t.forward());
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the divisions off zero near the camera's plane. With a 60 degree view halfHeight is
    // 0.577, so a point 10 ahead and 5.77 up gives y = 1, the top edge.
    const float depth = std::fabs(z) > 1e-4f ? z : 1e-4f;
    return {0.5f + 0.5f * x / (depth * halfHeight * aspect), 0.5f + 0.5f * y / (depth * halfHeight), z};
}

void Camera::OnEnable() { RenderRegistry::Of(world()).Add(*this); }

void Camera::OnDisable() {
    if (auto* registry = world().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

Camera* Camera::main() {
    World* world = World::current();
    return world ? MainOf(*world) : nullptr;
}

Camera* Camera::MainOf(const World& world) {
    const auto* registry = world.GetSystem<RenderRegistry>();
    if (!registry) return nullptr;
    Camera* best = nullptr;
    // The strict comparison keeps the camera listed earlier on a tie.
    for (Camera* c : registry->cameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace eng
