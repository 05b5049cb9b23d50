#pragma once

#include "engine/math/Vector3.h"

namespace eng {

// A rotation. Euler angles are in degrees and apply z, then x, then y (so a
// yaw is always about the world's up axis); angles read back lie in 0..360.
// Positive angles follow the right-hand rule on x right, y up, z forward:
// about y forward turns toward right, about x forward turns down, about z
// the right side lifts.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    // Defined here so that it inlines: the physics and the vehicle rotate
    // vectors dozens of times a step.
    constexpr Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

// v + 2 (w (u x v) + u x (u x v)) with u the vector part, the terms in glm's
// order, so that results stay the same to the bit.
constexpr Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 uv{y * v.z - v.y * z, z * v.x - v.z * x, x * v.y - v.x * y};
    const Vector3 uuv{y * uv.z - uv.y * z, z * uv.x - uv.z * x, x * uv.y - uv.x * y};
    return v + ((uv * w) + uuv) * 2.0f;
}

}  // namespace eng
