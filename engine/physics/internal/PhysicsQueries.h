#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/Forward.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace eng::bt {

// Ray and overlap queries against the Bullet world, filtered by layer mask,
// by whether triggers count and by a body to skip (see PhysicsSystem).
class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsWorld& world) : world_(world) {}
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                 QueryTriggers triggers, const Rigidbody* ignore) const;
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                         QueryTriggers triggers) const;

private:
    PhysicsWorld& world_;
};

}  // namespace eng::bt
