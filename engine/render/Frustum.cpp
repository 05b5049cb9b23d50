#include "engine/render/Frustum.h"

namespace eng {

// Each clip-space bound -w <= x, y, z <= w is a plane of the rows of the
// matrix: row 3 plus or minus row r.
Frustum::Frustum(const Matrix4x4& vp) {
    auto row = [&](int r) { return std::array<float, 4>{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    const auto w = row(3);
    std::size_t i = 0;
    for (int r = 0; r < 3; ++r)
        for (float sign : {1.0f, -1.0f}) {
            const auto a = row(r);
            const Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float len = n.magnitude();
            planes_[i++] = len > 0.0f ? Plane{n / len, (w[3] + sign * a[3]) / len} : Plane{{}, 1.0f};
        }
}

bool Frustum::Contains(Vector3 centre, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, centre) + p.d < -radius) return false;
    return true;
}

}  // namespace eng
