/*
 * Derives view and projection matrices from a camera's transform and fields, and chooses which
 * camera draws. Enabled cameras enter the world's RenderRegistry, and MainOf searches that list.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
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

void Camera::OnEnable() { RenderRegistry::Of(world()).Add(*this); }

// Looks the registry up without adding one, and does nothing if there is none.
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
    // Only a strictly greater depth replaces the choice: with depths 0, 1, 1 the second camera
    // wins.
    for (Camera* c : registry->cameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace eng
