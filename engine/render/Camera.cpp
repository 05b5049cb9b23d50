#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return Matrix4x4::LookAt(eye, eye + t.forward(), t.up());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
    World* world = World::current();
    return world ? MainOf(*world) : nullptr;
}

Camera* Camera::MainOf(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.FindAll<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace eng
