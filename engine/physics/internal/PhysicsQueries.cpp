/*
 * Answers ray casts and sphere overlaps by letting Bullet find candidates and keeping the
 * colliders that pass Visible. A ray cast shares one callback over its whole walk, so each
 * accepted hit lowers the limit for the next candidate and the nearest is what remains. An overlap
 * gathers a list without duplicates instead. Both search the separate world of static triggers as
 * well when the caller asks for triggers, with the same callback, so the results merge by
 * themselves.
 */
#include "engine/physics/internal/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/ColliderLookup.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/RayBox.h"

namespace eng::bt {
namespace {

// Accepts what a query may see: layers in the mask, triggers if asked,
// never the ignored body.
bool Visible(const Collider* c, std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    if (ignore && c->attachedRigidbody() == ignore) return false;
    // With mask 0b1010, layer 3 gives 1 and is seen, while layer 2 gives 0 and is not.
    return (layerMask >> Layer(c->gameObject().layer())) & 1u;
}

// Filters in two stages: needsCollision turns away whole objects before the costly test, and
// addSingleResult judges the collider that was struck, since the colliders of one body may sit on
// different layers.
struct RayCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const Rigidbody* ignore;
    btVector3 normal;
    Collider* collider = nullptr;

    RayCallback(std::uint32_t mask, QueryTriggers t, const Rigidbody* ig) : layerMask(mask), triggers(t), ignore(ig) {
        // Has Bullet use its GJK convex cast for rays against convex shapes instead of the default
        // sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body is only compared with the ignored one here; its layer test has to wait until the
        // struck child is known.
        if (o->getUserIndex() == kBody) return o->getUserPointer() != ignore;
        return Visible(ColliderOf(o, -1), layerMask, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in the triangle index field; a hit
        // without shape info has no child, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        // Returning the old fraction leaves the limit as it was, so the ray goes on through a
        // hidden collider to what lies behind it.
        if (!Visible(c, layerMask, triggers, ignore)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        return r.m_hitFraction;
    }
};

// Walks the broadphase along the ray and tests each candidate: boxes
// exactly, everything else through Bullet.
struct RayWalk : btBroadphaseRayCallback {
    btVector3 from, to;
    RayCallback& cb;

    // Fills in what Bullet's tree walk reads to test the ray against bounds. A ray from the origin
    // to (0, -10, 0) gets inverse y = -1, sign y = 1 and a length of 10; its zero x and z take
    // BT_LARGE_FLOAT in place of a division by zero.
    RayWalk(const btVector3& f, const btVector3& t, RayCallback& c) : from(f), to(t), cb(c) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the ray's start, so the remaining candidates are not
        // tested.
        if (cb.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        // Only an object whose whole shape is a box takes the exact path below; a box inside a
        // compound goes through Bullet, which reports to the callback itself.
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), object, shape,
                                            object->getWorldTransform(), cb);
            return true;
        }
        btVector3 normal;
        const float f =
            RayBoxFraction(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from, to, normal);
        // A negative fraction counts as a miss. The strict comparison keeps the first of two boxes
        // hit at the same distance.
        if (f >= 0.0f && f < cb.m_closestHitFraction) {
            // There is no shape info, so addSingleResult looks the collider up with child -1; the
            // normal is already in world space.
            btCollisionWorld::LocalRayResult r(object, nullptr, normal, f);
            cb.addSingleResult(r, true);
        }
        return true;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    OverlapCallback(const btCollisionObject* q, std::uint32_t mask, QueryTriggers t)
        : query(q), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && o->getUserIndex() != 0;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may put the probe on either side, so the collider and its child index are taken
        // from the side that is not the probe.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        Collider* c =
            firstIsQuery ? ColliderOf(w1->getCollisionObject(), index1) : ColliderOf(w0->getCollisionObject(), index0);
        // Called for each contact point, so a collider that touches at several points has to be
        // looked for in the list before it is added.
        if (Visible(c, layerMask, triggers, nullptr) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsQueries::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                             std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) const {
    const Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too; hit stays untouched
    // whenever the result is false.
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    // Bullet needs a finite end point, so an endless ray is cut at a million units.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(layerMask, triggers, ignore);
    RayWalk walk(from, to, cb);
    world_.broadphase().rayTest(from, to, walk);
    // The walk carries its closest fraction over, so a trigger found here must be nearer than the
    // hit from the main world.
    if (triggers == QueryTriggers::Collide) world_.staticTriggers().broadphase().rayTest(from, to, walk);
    if (!cb.collider) return false;
    // The fraction runs over the whole ray: 0.2 of a reach of 50 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal.normalized());
    hit.collider = cb.collider;
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                     QueryTriggers triggers) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    // The probe is not added to a world; contactTest takes it as it is, so it can live on the
    // stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(&probe, layerMask, triggers);
    world_.dynamics().contactTest(&probe, cb);
    if (triggers == QueryTriggers::Collide) world_.staticTriggers().world().contactTest(&probe, cb);
    return cb.found;
}

}  // namespace eng::bt
