/*
 * Does the matrix arithmetic through GLM: operands are copied into GLM types and results copied
 * back, which keeps GLM out of the header.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 g;
    // Both sides hold 16 floats column by column, so no transpose is needed.
    std::memcpy(&g[0][0], a.data(), sizeof(float) * 16);
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 a;
    std::memcpy(&a.m[0][0], &g[0][0], sizeof(float) * 16);
    return a;
}

glm::vec3 V(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

// Scale applies first, then rotation, then translation: without rotation, a scale of 2 and a move
// by (1, 0, 0) take (1, 0, 0) to (3, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    glm::mat4 g = glm::translate(glm::mat4(1.0f), V(t)) * glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z)) *
                  glm::scale(glm::mat4(1.0f), V(s));
    return FromGlm(g);
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return FromGlm(glm::lookAtLH(V(eye), V(target), V(up)));
}

// Depth from zNear to zFar maps to -1..1, OpenGL's default clip range.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    return FromGlm(glm::perspectiveLH_NO(glm::radians(fovYDeg), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float zNear, float zFar) {
    return FromGlm(glm::orthoLH_NO(l, r, b, t, zNear, zFar));
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // With w = 1 the translation applies; the division below completes a perspective projection.
    glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // With w = 0 the translation drops out, as a direction needs.
    glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

}  // namespace eng
