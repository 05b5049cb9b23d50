#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace eng {

// The volume a view-projection matrix keeps on screen (a camera's
// perspective, or a light's orthographic box), as six planes facing
// inward. Tests spheres conservatively: a sphere that touches the volume
// counts as inside.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    bool Contains(Vector3 centre, float radius) const;

private:
    struct Plane {
        Vector3 normal;
        float d = 0.0f;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace eng
