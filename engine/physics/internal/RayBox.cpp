/*
 * Clips the ray against the three pairs of faces in the box's own space, keeping the latest entry
 * and the earliest exit.
 */
#include "engine/physics/internal/RayBox.h"

#include <algorithm>
#include <cmath>

namespace eng::bt {

float RayBoxFraction(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                     btVector3& normal) {
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from, b = inv * to, d = b - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    float enter = 0.0f, leave = 1.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return -1.0f;
            continue;
        }
        // For a half extent of 1 and a ray from x = -3 to x = 1, this gives 0.5 and 1.
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    // A start exactly on a face ends up here too, as an entry at 0 is not above 0.
    if (axis < 0) return -1.0f;  // started inside
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    normal = pose.getBasis() * local;
    return enter;
}

}  // namespace eng::bt
