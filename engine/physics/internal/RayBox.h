#pragma once

#include "engine/physics/internal/BulletMath.h"

namespace eng::bt {

// Exact ray against a box: Bullet's iterative convex casts drift by
// centimetres to decimetres far from the centre of a large box such as an
// arena floor, which is where a wheel's ray lands. A ray starting inside
// the box does not hit it. Returns the hit fraction along from..to and the
// world normal there, or -1.
float RayBoxFraction(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                     btVector3& normal);

}  // namespace eng::bt
