#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"

namespace eng {

// A perspective view from its object's transform, looking along its
// forward axis. A scene may hold several; the one drawn is the enabled,
// active camera with the greatest depth (on a tie, the one enabled first).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 800.0f;
    float depth = 0.0f;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;
    // Where a world point appears in a view of that aspect: x and y from 0
    // (left, bottom) to 1 (right, top) inside the view, z its distance
    // ahead of the camera (negative behind it, where x and y mirror).
    Vector3 WorldToViewportPoint(Vector3 point, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;

    // The camera that draws the current world's frame, or null.
    static Camera* main();
    static Camera* MainOf(const World& world);
};

}  // namespace eng
