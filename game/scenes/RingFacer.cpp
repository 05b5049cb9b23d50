/*
 * Turns the ring after the frame's updates, while its trigger is enabled.
 */
#include "game/scenes/RingFacer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

void RingFacer::LateUpdate() {
    const auto* trigger = gameObject().GetComponent<eng::Collider>();
    const eng::Camera* camera = eng::Camera::main();
    if (!trigger || !trigger->enabled() || !camera) return;
    eng::Vector3 away = transform().position() - camera->transform().position();
    away.y = 0.0f;
    // With the camera within 1 cm horizontally there is no direction to normalise, so the last
    // rotation stays.
    if (away.sqrMagnitude() < 1e-4f) return;
    transform().SetRotation(eng::Quaternion::LookRotation(away.normalized()));
}
