#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

// A column-major 4x4 affine matrix: object-to-world transforms, views and
// projections. `m[c][r]` is column c, row r, as OpenGL expects.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed view and projection, matching z forward.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float l, float r, float b, float t, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    const float* data() const { return &m[0][0]; }
};

}  // namespace eng
